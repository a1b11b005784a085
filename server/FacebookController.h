// The social network SDK wrapper. For now it carries the initialisation event that start-up
// waits for; login and app events come with the social feature.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class FacebookController : public engine::Component {
 public:
  static FacebookController* Instance;

  static engine::Event<> OnFacebookInitialized;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
