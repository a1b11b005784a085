/*
 * Fills the offer panel from one offer record and runs its exit. Init writes the texts and starts
 * a coroutine for the icon. A tap on the install button raises OnQuizAppOfferStarted and then goes
 * through Hide, whose tweens play until a delayed HideCompleted deactivates the object and reports
 * false. OnDisable undoes what the exit changed, so the same object can be shown again.
 */
#include "quiz/UIQuizAppOffer.h"

#include <string>

#include "core/DownloadedSprite.h"
#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "quiz/QuizController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIMoveOutTween.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

// Both events are static and belong to no single panel, so their listeners are dropped through
// this registered callback and not in OnDisable.
const bool registered = engine::Statics::Register([] {
  UIQuizAppOffer::OnQuizAppOfferStarted.Clear();
  UIQuizAppOffer::OnQuizAppOfferVisibilityChanged.Clear();
});

void SetText(engine::Text* text, int value) {
  if (text) text->text = std::to_string(value);
}

engine::RectTransform* RectOf(engine::Component* component) {
  return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

// Prefers the downloaded texture's width to the sprite's own. A missing sprite counts as 0.
int PictureWidth(const engine::SpritePtr& sprite) {
  if (const auto* downloaded = Scripts::DownloadedSprite::Of(sprite);
      downloaded && downloaded->texture) {
    return downloaded->texture->width;
  }
  return sprite ? sprite->width : 0;
}

}  // namespace

engine::Event<const Offerwall::AppOfTheDayData*> UIQuizAppOffer::OnQuizAppOfferStarted;
engine::Event<bool> UIQuizAppOffer::OnQuizAppOfferVisibilityChanged;

void UIQuizAppOffer::Awake() {
  (void)registered;
  // Hide shrinks the button to zero, so OnDisable needs this scale to go back to.
  if (auto* rect = RectOf(installButton)) installButtonScale_ = rect->LocalScale();
}

void UIQuizAppOffer::OnEnable() {
  if (cheeringRobos) cheeringRobos->SetActive(true);
  BindButton();
}

void UIQuizAppOffer::Start() {
  BindButton();
}

void UIQuizAppOffer::OnDisable() {
  tap_.Reset();
  if (cheeringRobos) cheeringRobos->SetActive(false);
  // The next showing starts from the content's resting place.
  if (appOfferContentGo) {
    appOfferContentGo->SetActive(true);
    if (auto* rect = appOfferContentGo->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, 0});
  }
  if (auto* rect = RectOf(installButton)) {
    // The tween goes first, since one still running would write over the restored scale.
    engine::TweenManager::Kill(rect);
    rect->SetLocalScale(installButtonScale_);
  }
}

void UIQuizAppOffer::BindButton() {
  // OnEnable and Start both come here. The Active check keeps one subscription, and Start can
  // still bind a button that was null in OnEnable.
  if (installButton && !tap_.Active())
    tap_ = installButton->onClick.Subscribe([this] { ActionInstallAppOffer(); });
}

void UIQuizAppOffer::Init(const Offerwall::AppOfTheDayDataPtr& offer) {
  // Stored before the check, so a null offer clears the record but leaves the texts and icon as
  // they were.
  currentAppOfferData = offer;
  if (!offer) return;
  // The panel follows the round's answer, so it shows the coins the server booked for the round
  // (the on-device figure leaves out the server's own rule); before an answer, that figure.
  const QuizController* quiz = QuizController::Instance;
  const int quizReward = !quiz ? 0
                         : quiz->CurrentQuizState() == QuizController::QuizState::AppOffer
                             ? quiz->GetQuizResultReward()
                             : quiz->GetTotalCoinReward();
  if (appTitleText) appTitleText->text = offer->Title;
  if (appActionText) appActionText->text = offer->Description;
  SetText(listQuizResultText, quizReward);
  SetText(appCoinRewardText, offer->RewardValue);
  SetText(listAppCoinRewardText, offer->RewardValue);
  // An offer worth 200 after a round worth 50 reads 250.
  SetText(listTotalCoinRewardText, offer->RewardValue + quizReward);
  // A load still running for an earlier offer could otherwise put its picture over this one's.
  if (iconLoad_) StopCoroutine(iconLoad_);
  iconLoad_ = StartCoroutine(LoadIcon(offer->IconURL), "LoadIcon");
}

engine::Routine UIQuizAppOffer::LoadIcon(std::string url) {
  const engine::SpritePtr defaultIcon =
      SpriteAtlasController::GetAtlasSprite(DefaultIconSpriteName);
  co_await Scripts::Helpers::LoadImage(appIconImage, url, defaultIcon);
  const engine::SpritePtr loaded = appIconImage ? appIconImage->sprite : nullptr;
  // The sprite is read back from the image, so a missing image also ends in the default icon. A
  // width of 32 is refused, 33 is kept.
  if (!loaded || PictureWidth(loaded) <= MinimumIconWidth) {
    appIcon = defaultIcon;
    if (appIconImage) appIconImage->sprite = defaultIcon;
  } else {
    appIcon = loaded;
  }
}

void UIQuizAppOffer::ActionInstallAppOffer() {
  if (OnQuizAppOfferStarted.HasListeners()) OnQuizAppOfferStarted.Raise(currentAppOfferData.get());
  Hide();
}

void UIQuizAppOffer::Hide() {
  if (appOfferContentGo) {
    if (auto* tween = appOfferContentGo->GetComponent<UI::UIMoveOutTween>()) tween->PlayTween();
  }
  if (auto* rect = RectOf(installButton))
    engine::TweenManager::Scale(rect, engine::Vector3{0, 0, 0}, InstallButtonScaleSeconds);
  // A second Hide restarts the wait instead of completing twice: called again after 0.4 seconds,
  // the panel goes at 1.4.
  CancelInvoke("HideCompleted");
  Invoke("HideCompleted", HideSeconds, [this] { HideCompleted(); });
}

void UIQuizAppOffer::HideCompleted() {
  // Deactivated before the event, so listeners find the panel already inactive.
  GetGameObject().SetActive(false);
  if (OnQuizAppOfferVisibilityChanged.HasListeners()) OnQuizAppOfferVisibilityChanged.Raise(false);
}

}  // namespace com::ondrel::Velmora::Quiz
