// One tappable entry of the earn-coins screen, bound to one earn-coins entry and one of the two
// areas. It shows itself only when the tuning values list its entry in its area for this
// platform, takes its place in the area's order, and on a tap runs the entry's action (an app
// entry first shows the app dialog, whose call to action runs it).
#pragma once

#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/OfferwallEntry.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class UIOfferCallButton : public engine::Component {
 public:
  enum class OfferwallCategoryType : int { BestOfferHorizontal = 0, BestOfferVertical = 1 };

  OfferwallEntry preOfferwallType = OfferwallEntry::None;
  OfferwallCategoryType offerwallType = OfferwallCategoryType::BestOfferHorizontal;
  // App entries: what the entry shows and copies into the app dialog.
  engine::Image* appIconImage = nullptr;
  engine::Text* appTitleText = nullptr;
  engine::Text* appDescText = nullptr;
  engine::Text* rewardText = nullptr;
  engine::Image* rewardImage = nullptr;
  bool alterSiblingIndex = true;
  // Found on the entry's object when not wired.
  engine::Button* button = nullptr;
  // The coin reward of an app entry, computed when it shows.
  RewardPtr reward;

  // The entry's visibility, reward label and place in its area.
  void CheckOfferVisibility();
  // What a tap does.
  void ActionOnOfferCall();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
