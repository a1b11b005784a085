// The season challenge's tile in the task list: the season's title and prize; a tap opens the
// season's progress dialog. It hides itself while no season runs.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class UISeasonChallengeTaskEntry : public engine::Component {
 public:
  engine::Image* taskIconImage = nullptr;
  engine::Image* taskBadgeImage = nullptr;
  engine::Text* taskBadgeText = nullptr;
  engine::GameObject* priceGo = nullptr;  // left as authored
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardText = nullptr;
  engine::Text* taskDescriptionText = nullptr;
  // The button on the tile's own object, found when the tile wakes.
  engine::Button* button = nullptr;

  void ActionOnTaskClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Render();
  engine::Subscriptions subscriptions_;
  // Held while the view waits for the app clock before deciding whether a season runs.
  engine::Subscription clockWait_;
};

}  // namespace com::ondrel::Velmora::Offerwall
