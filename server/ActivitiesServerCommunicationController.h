// The activities channel: the server's daily and monthly tasks and the categories in cooldown.
// For now it sends the feed request; answer handling comes with the activities feature.
#pragma once

#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ActivitiesServerCommunicationController : public ServerCommunicationController {
 public:
  static ActivitiesServerCommunicationController* Instance;

  // GET "activities" (request type 123).
  void SendRequestActivities();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
