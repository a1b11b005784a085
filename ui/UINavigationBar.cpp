/*
 * Follows the screen changes of UIController while enabled: each one shows or hides the content,
 * starts the tints and picks the quiz sprite. Enabling only subscribes, so the look stays as it
 * was until the next change. Other code can reach the bar through Instance and ask where a button
 * stands.
 */
#include "ui/UINavigationBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/TweenManager.h"

namespace com::ondrel::Velmora::UI {

UINavigationBar* UINavigationBar::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { UINavigationBar::Instance = nullptr; });
}

void UINavigationBar::Awake() {
  (void)registered;
  Instance = this;
}

void UINavigationBar::OnDestroy() {
  // Another bar may have taken Instance in its own Awake; the test keeps this one from clearing
  // it.
  if (Instance == this) Instance = nullptr;
}

void UINavigationBar::OnEnable() {
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
        HandleOnGameScreenChanged(screen);
      });
}

void UINavigationBar::OnDisable() { subscriptions_.Clear(); }

void UINavigationBar::HandleOnGameScreenChanged(UIController::GameScreen screen) {
  using GS = UIController::GameScreen;
  // The filter lists the screens that hide the bar, so an empty filter shows it everywhere. The
  // content must not be this component's own object or a parent of it: hiding it would run
  // OnDisable and drop the subscription that shows it again.
  if (content) {
    content->SetActive(std::find(gameScreenFilter.begin(), gameScreenFilter.end(), screen) == gameScreenFilter.end());
  }
  const std::pair<engine::Image*, GS> tinted[] = {{homeScreenButtonImage, GS::HomeScreen},
                                                   {earnCoinsButtonImage, GS::EarnCoins},
                                                   {bankButtonImage, GS::Bank},
                                                   {profileButtonImage, GS::Profile}};
  // On Bank the bank image goes to activeColor and the other three to offColor; on a screen
  // without an entry here, such as QuizTime, all four go to offColor.
  for (const auto& [image, own] : tinted) {
    if (image) engine::TweenManager::ToColor(image, screen == own ? activeColor : offColor, kTintSeconds);
  }
  if (quizButtonImage) quizButtonImage->sprite = screen == GS::QuizTime ? quizActiveSprite : quizInactiveSprite;
}

engine::Vector3 UINavigationBar::GetNavButtonAnchoredPosition(UIController::GameScreen buttonType) const {
  using GS = UIController::GameScreen;
  engine::Image* image = nullptr;
  switch (buttonType) {
    case GS::HomeScreen: image = homeScreenButtonImage; break;
    case GS::EarnCoins: image = earnCoinsButtonImage; break;
    case GS::Bank: image = bankButtonImage; break;
    case GS::Profile: image = profileButtonImage; break;
    case GS::QuizTime: image = quizButtonImage; break;
    default: return {};
  }
  // A missing image, parent or rectangle gives zero as well, so a caller cannot tell it from a
  // button at the origin.
  if (!image) return {};
  engine::GameObject* parent = image->GetGameObject().Parent();
  auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {};
  const engine::Vector2 p = rect->AnchoredPosition();
  return {p.x, p.y, 0};
}

}  // namespace com::ondrel::Velmora::UI
