// One card of the game-offers list: the app's icon, name, teaser and coin reward. A tap hands
// the card's offer and icon to the list, which opens the offer dialog.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "offers/AppOfTheDayData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIAppOffer : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Image* appIconImage = nullptr;
  engine::Text* appTitleText = nullptr;
  engine::Text* appDescText = nullptr;
  engine::Text* rewardValueText = nullptr;
  engine::Image* rewardTypeImage = nullptr;
  engine::Button* button = nullptr;

  Offerwall::AppOfTheDayDataPtr currentAppOfferData;
  // The icon the card ended up showing.
  engine::SpritePtr appIcon;

  static engine::Event<const Offerwall::AppOfTheDayDataPtr&, const engine::SpritePtr&>
      OnUIAppOfferClicked;

  // Shows the offer on the card and loads its icon.
  void Init(const Offerwall::AppOfTheDayDataPtr& appOfferData);
  void ActionAppOfferClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::RoutineHandle iconLoad_;
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
