// The sale ribbon with its countdown on a navigation button or tab: shown while the sale it took
// when it was enabled runs (taken again once the clock knows the time, when it was enabled
// before), and not where it is excluded (another sale type, screen or tab).
#pragma once

#include <optional>

#include "economy/Sale.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/TimeSpan.h"
#include "ui/UIController.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UISaleOverlay : public engine::Component {
 public:
  engine::Text* timerText = nullptr;
  engine::Image* bannerImage = nullptr;
  engine::Text* bannerText = nullptr;
  engine::GameObject* bannerGo = nullptr;
  // A tab's overlay is coloured with the sale's colour instead of given the ribbon sprite.
  bool isTabBanner = false;
  // None: any sale type.
  Sale::Type exclusiveForSale = Sale::Type::None;
  UIController::GameScreen excludedGameScreen = UIController::GameScreen::None;
  UIController::GameScreenTab excludedGameScreenTab = UIController::GameScreenTab::None;

  // Hides the ribbon without a sale or once it has run out; otherwise labels, colours and
  // shows it with the time left.
  void UpdateSaleBanner();
  // Shows the ribbon and the timer exactly when isVisible and IsVisibleHere(); returns that.
  bool SetVisible(bool isVisible);
  bool IsVisibleHere() const;

  // The sale taken at the last enabling (a copy, so replaced tuning rows cannot take it away).
  const std::optional<Sale>& ActiveSale() const { return activeSale_; }
  platform::TimeSpan TimeLeftInSale() const { return timeLeftInSale_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeActiveSale();

  std::optional<Sale> activeSale_;
  bool takenFromUnsetClock_ = false;
  platform::TimeSpan timeLeftInSale_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
