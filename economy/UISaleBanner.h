// The tappable banner that advertises the running sale on a screen: coloured and titled by the
// sale row, hidden while no sale runs, and leading to where the sale's item is bought.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIController.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UISaleBanner : public engine::Component {
 public:
  engine::Image* bannerBackgroundImage = nullptr;
  engine::Text* bannerTitleText = nullptr;
  engine::Text* bannerDescText = nullptr;

  // Hides the banner's object without an active sale; otherwise shows it with the sale's
  // colour, title and description.
  void Init();
  // Robo: the bank tab; Payouts: the vouchers tab; Category: the categories screen.
  void ActionClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A banner hidden for lack of a sale shows again on a change to another screen, so it looks
  // for a sale again when the player comes back.
  void HandleOnGameScreenChanged(UIController::GameScreen screen);

  engine::Button* button_ = nullptr;
  UIController::GameScreen myGameScreen_ = UIController::GameScreen::None;
  bool isSubscribed_ = false;
  // Kept from the first enabling to the end; not let go when disabled.
  engine::Subscription screenChanges_;
  engine::Subscription click_;
};

}  // namespace com::ondrel::Velmora::UI
