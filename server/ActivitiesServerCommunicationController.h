// The activities channel: the server's daily and monthly tasks with the categories in cooldown,
// and the season-challenge registration. Answers go to the activities and season controllers.
#pragma once

#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ActivitiesServerCommunicationController : public ServerCommunicationController {
 public:
  static ActivitiesServerCommunicationController* Instance;

  // GET "activities" (request type 123).
  void SendRequestActivities();
  // POST "seasons/challenges/participates" (139) with "email" = the payout e-mail address.
  void SendSeasonChallengeRegistration();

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
