// The pre-offerwall channel: the finished-offer list and the pre-offerwall tasks. For now it
// sends the finished-offer poll; answer handling comes with the offers feature.
#pragma once

#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class PreOfferwallServerCommunicationController : public ServerCommunicationController {
 public:
  static PreOfferwallServerCommunicationController* Instance;

  // GET "offer/list" (request type 120).
  void GetFinishedOffers();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
