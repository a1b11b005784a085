// The payout channel: sends a payout request for one payout option to the backend. Its sender
// switches the busy spinner on; the outcome switches it off.
#pragma once

#include <deque>
#include <string>

#include "economy/RegionPayout.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class PayoutServerCommunicationController : public ServerCommunicationController {
 public:
  static PayoutServerCommunicationController* Instance;

  // POST "payouts/requests" (130) with, in order, "email", "type" (the brand's member name),
  // "value", "country_code", "utc_offset" (whole seconds) and "diamonds_to_cash" (the price
  // now). The price sent is kept and handed on with the request's outcome. An address that is
  // not a valid e-mail address sends nothing and takes the busy spinner down.
  void SendPayoutRequest(Payout::PayoutData payoutData, std::string eMail);

  // The form fields of a payout request, in the order they are sent, with the price given.
  static platform::WWWForm PayoutForm(const Payout::PayoutData& payoutData,
                                      const std::string& eMail, int diamondPrice);

  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& responseText);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The oldest kept price, -1 when none is kept.
  int TakeSentDiamondPrice();

  // The price each payout request still waiting for its outcome was sent with, oldest first.
  std::deque<int> sentDiamondPrices_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
