// Opens the right tab of a screen: on a change to its screen it runs the callbacks authored for
// the requested tab. It subscribes one fixed step after it first becomes active, so it runs
// after the screens of the same change.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::UI {

class UISetTabOfScreen : public engine::Component {
 public:
  using Actions = std::vector<std::function<void()>>;

  UIController::GameScreen gameScreenType = UIController::GameScreen::None;
  Actions openFriendsInvite;
  Actions openProfile;
  Actions openBank;
  Actions openVouchers;
  Actions openUpgrades;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine SubscribeAfterFixedStep();
  void HandleOnGameScreenChanged(UIController::GameScreen screen, UIController::GameScreenTab tab);

  engine::Subscription subscription_;
};

}  // namespace com::ondrel::Velmora::UI
