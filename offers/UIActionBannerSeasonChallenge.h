// The season challenge's banner: the season's title, its first and last day and its prize tag;
// a tap opens the season's progress dialog. It hides itself while no season runs.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class UIActionBannerSeasonChallenge : public engine::Component {
 public:
  engine::Text* titleText = nullptr;
  engine::Text* descText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Image* backgroundImage = nullptr;
  // The button on the banner's own object, found when the banner wakes.
  engine::Button* button = nullptr;

  void ActionOnBannerClicked();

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
