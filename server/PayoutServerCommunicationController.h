// The payout channel: sends a payout request for one payout option to the backend. Its sender
// switches the busy spinner on; the outcome switches it off.
#pragma once

#include <string>

#include "economy/RegionPayout.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class PayoutServerCommunicationController : public ServerCommunicationController {
 public:
  static PayoutServerCommunicationController* Instance;

  // POST "payouts/requests" (130) with, in order, "email", "type" (the brand's member name),
  // "value", "country_code", "utc_offset" (whole seconds) and "diamonds_to_cash".
  void SendPayoutRequest(Payout::PayoutData payoutData, std::string eMail);

  // The form fields of a payout request, in the order they are sent.
  static platform::WWWForm PayoutForm(const Payout::PayoutData& payoutData,
                                      const std::string& eMail);
  // The option's price in diamonds outside a payout sale: Value times DiamondsToCash, rounded up.
  static int DiamondPrice(const Payout::PayoutData& payoutData);

  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& responseText);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
