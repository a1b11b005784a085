// The push-notification wrapper. For now it carries the initialisation event that start-up
// waits for; tags, gift pushes and screen links come with the push feature.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class OneSignalController : public engine::Component {
 public:
  static OneSignalController* Instance;

  static engine::Event<> OnOneSignalInitialized;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
