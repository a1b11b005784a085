// The pre-offerwall channel: the finished-offer list, the pre-offerwall tasks (app rating,
// partner daily offer, like, daily reward), energy bought with coins and partner video usage.
// It listens to no outcome events: "offer/list" answers reach it through its response check.
#pragma once

#include <string>

#include "offers/VideoAdSource.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class PreOfferwallServerCommunicationController : public ServerCommunicationController {
 public:
  static PreOfferwallServerCommunicationController* Instance;

  // GET "offer/list" (request type 120).
  void GetFinishedOffers();
  // POST "preofferwalls/tasks" with "type" = "app_rating" (136), "fyber_daily_offer" (137),
  // "facebook_like" (140) or "daily_reward" (150); any other type sends nothing. The id is not
  // used.
  void SendAppTaskStarted(RequestType requestType, int id);
  // PUT "user/energy" with "package" = "energy_medium" (129); the account channel takes the answer.
  void SendEnergyRestoreWithCoins();
  // POST "fybers/" + own user id + "/videos" (125) with "transaction_id" and "video_type".
  void SendFyberVideoUsage(Offerwall::VideoAdSource videoSource, std::string transId);

  // After every "offer/list": a refused answer (500, 404, 403) stops here; any other, also one
  // without an HTTP answer, hands its data object to the finished-offer crediting.
  bool DoResponseActions(BaseResponseDataStruct responseData, int64_t responseCode,
                         RequestType requestType) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
