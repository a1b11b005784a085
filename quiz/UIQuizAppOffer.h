// The app-install offer shown after a round: the app's name, icon and teaser, its coin reward
// and the sum with the round's shown reward. Installing or hiding the panel ends the offer, and
// the round goes on to its result.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "offers/AppOfTheDayData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace com::ondrel::Velmora::Quiz {

class UIQuizAppOffer : public engine::Component {
 public:
  static constexpr const char* DefaultIconSpriteName = "Image_DefaultOffer_Icon";
  // Icons this wide or narrower are placeholders of the feed; the default icon shows instead.
  static constexpr int MinimumIconWidth = 32;
  static constexpr double HideSeconds = 1.0;
  static constexpr double InstallButtonScaleSeconds = 0.5;

  // Scene references; each may be missing.
  engine::Text* appTitleText = nullptr;
  engine::Image* appIconImage = nullptr;
  engine::Text* appActionText = nullptr;
  engine::Text* appCoinRewardText = nullptr;
  engine::Text* listQuizResultText = nullptr;
  engine::Text* listAppCoinRewardText = nullptr;
  engine::Text* listTotalCoinRewardText = nullptr;
  engine::GameObject* cheeringRobos = nullptr;
  // Carries the move-out tween that Hide plays.
  engine::GameObject* appOfferContentGo = nullptr;
  engine::Button* installButton = nullptr;

  Offerwall::AppOfTheDayDataPtr currentAppOfferData;
  // The icon in use: the loaded one, or the default.
  engine::SpritePtr appIcon;

  // The install button was pressed on this offer.
  static engine::Event<const Offerwall::AppOfTheDayData*> OnQuizAppOfferStarted;
  // The panel finished hiding (false).
  static engine::Event<bool> OnQuizAppOfferVisibilityChanged;

  void Init(const Offerwall::AppOfTheDayDataPtr& offer);
  void ActionInstallAppOffer();
  // Slides the content out, shrinks the install button and hides the panel a second later.
  void Hide();
  void HideCompleted();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void BindButton();
  engine::Routine LoadIcon(std::string url);

  engine::RoutineHandle iconLoad_;
  engine::Vector3 installButtonScale_ = engine::Vector3::One();
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::Quiz
