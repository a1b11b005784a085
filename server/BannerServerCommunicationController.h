// The home-banner channel: asks the backend for the active home banners. Filling the banners
// from the answer belongs to the home-banner widgets.
#pragma once

#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class BannerServerCommunicationController : public ServerCommunicationController {
 public:
  static BannerServerCommunicationController* Instance;

  // GET "/banner/active" (request type 146).
  void LoadBannerData();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
