/*
 * Builds the object trees under the quiz and quiz-time screens and wires the widgets into the
 * fields of the components that drive them. BuildQuizScreens finds the content objects;
 * BuildQuizScreen adds the QuizManager first, because the part builders either write into it or
 * return a component for it to hold. Parts that belong to one phase of a round start inactive and
 * wait to be switched on, and small helpers give them matching slide tweens. QuizScreenBackButton
 * works on the finished tree instead, looking for a manager whose offer is showing.
 */
#include "app/QuizScreens.h"

#include <string>

#include "core/BoolVariable.h"
#include "engine/Application.h"
#include "engine/AspectRatioFitter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VideoPlayer.h"
#include "platform/Localization.h"
#include "quiz/CorrectAnswerCoinFX.h"
#include "quiz/GiphyAPI.h"
#include "quiz/GiphyVideoPlayer.h"
#include "quiz/QuizManager.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UIQuizAppOffer.h"
#include "quiz/UIQuizCountdown.h"
#include "quiz/UIQuizProgress.h"
#include "quiz/UIQuizQuestion.h"
#include "quiz/UIQuizQuestionResult.h"
#include "quiz/UIQuizResult.h"
#include "quiz/UIQuizTime.h"
#include "ui/FeedbackScreenData.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIButtonClickScaleTween.h"
#include "ui/UIController.h"
#include "ui/UIFadeTween.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIMoveInTween.h"
#include "ui/UIMoveOutTween.h"
#include "ui/UIScaleTween.h"
#include "ui/UIScreenButtonAction.h"
#include "ui/UIWaitingSpinnerAnimation.h"

namespace app {

namespace {

using namespace com::ondrel::Velmora::Quiz;
using com::ondrel::Velmora::UI::UIButtonClickScaleTween;
using com::ondrel::Velmora::UI::UIController;
using com::ondrel::Velmora::UI::UIFadeTween;
using com::ondrel::Velmora::UI::UIMoveInTween;
using com::ondrel::Velmora::UI::UIMoveOutTween;
using com::ondrel::Velmora::UI::UIScaleTween;
using com::ondrel::Velmora::UI::UIScreenButtonAction;
using com::ondrel::Velmora::UI::UIWaitingSpinnerAnimation;
using engine::UiBuilder;

// Resolved while the screen is being built: widgets receive the finished text and not the key, so
// nothing here updates them after a later language change.
std::string Tr(const char* key) {
  return platform::Localization::GetTranslation(key);
}

// Slides out and hides itself once out of sight.
UIMoveOutTween& MoveOut(engine::GameObject& object) {
  // Callers that store the returned tween can start it through their own field. The picture and
  // the clip drop the reference, and there the tween stays reachable only as a component of the
  // object.
  auto& tween = object.AddComponent<UIMoveOutTween>();
  tween.isDeactivateAfterComplete = true;
  return tween;
}

// Slides back to its authored place each time it is shown, after a move-out left it off screen.
void MoveInOnShow(engine::GameObject& object) {
  object.AddComponent<UIMoveInTween>().isStartTweenAtOnEnable = true;
}

// Makes a picture that starts hidden. Whoever keeps the reference has to activate it, since
// nothing here shows it later.
engine::GameObject& Figure(engine::GameObject& parent, const std::string& name) {
  auto& figure = UiBuilder::Panel(parent, name, 300, 300);
  figure.AddComponent<engine::Image>();
  figure.SetActive(false);
  return figure;
}

// The tweens sit on different objects on purpose. Scale and fade act on the number alone, so the
// spinner beside it keeps its size and opacity, while the move-out acts on the panel and takes
// both away together.
UIQuizCountdown& BuildCountdown(engine::GameObject& content) {
  auto& go = UiBuilder::Panel(content, "Countdown", 300, 300);
  auto& countdown = go.AddComponent<UIQuizCountdown>();
  countdown.countdownText = &UiBuilder::AddText(go, "Number");
  auto& spinnerGo = UiBuilder::Panel(go, "Spinner", 100, 100);
  auto& spinner = spinnerGo.AddComponent<UIWaitingSpinnerAnimation>();
  // The dots enter the list in creation order, Dot0 to Dot7, so list index and object name agree.
  for (int i = 0; i < 8; ++i)
    spinner.dots.push_back(&UiBuilder::AddImage(spinnerGo, "Dot" + std::to_string(i)));
  countdown.waitingSpinnerAnimation = &spinner;
  auto& numberGo = countdown.countdownText->GetGameObject();
  auto& scale = numberGo.AddComponent<UIScaleTween>();
  // The number shrinks from three times its size to normal in 0.5 seconds and fades from 1 to 0 in
  // 1 second. If both start together, it reaches normal size halfway through the fade.
  scale.startScale = engine::Vector3::One() * 3.0f;
  scale.endScale = engine::Vector3::One();
  scale.duration = 0.5f;
  auto& fade = numberGo.AddComponent<UIFadeTween>();
  fade.graphic = countdown.countdownText;
  fade.startFade = 1;
  fade.endFade = 0;
  fade.duration = 1.0f;
  countdown.scaleTween = &scale;
  countdown.fadeTween = &fade;
  countdown.moveOutTween = &MoveOut(go);
  go.SetActive(false);
  return countdown;
}

// Fills the manager's picture, clip and verdict fields. Picture and clip have the same size but
// separate switches, and all three panels start hidden, so a question without either shows an
// empty area.
void BuildPictureArea(engine::GameObject& content, QuizManager& manager) {
  // The question picture sits in its own frame: the frame is the picture area's switch, the
  // picture slides out after each verdict.
  auto& picture = UiBuilder::Panel(content, "Picture", 1000, 500);
  manager.quizImageGo = &picture;
  manager.quizImage = &UiBuilder::AddImage(picture, "Image");
  // The move-out deactivates the object it sits on, here the inner image and not the frame.
  // Showing a picture again therefore needs both of them active; switching on the frame alone
  // leaves the image hidden.
  MoveOut(manager.quizImage->GetGameObject());
  MoveInOnShow(manager.quizImage->GetGameObject());
  picture.SetActive(false);

  auto& clip = UiBuilder::Panel(content, "Clip", 1000, 500);
  clip.AddComponent<engine::RawImage>();
  clip.AddComponent<engine::AspectRatioFitter>();
  clip.AddComponent<GiphyAPI>();
  auto& player = clip.AddComponent<GiphyVideoPlayer>();
  // GetComponent finds only what is already on the object, so the RawImage has to be added before
  // the player is wired to it.
  player.rawImage = clip.GetComponent<engine::RawImage>();
  player.videoPlayer = &clip.AddComponent<engine::VideoPlayer>();
  manager.quizGiphyImageGo = &clip;
  manager.quizGiphyVideoPlayer = &player;
  // Unlike the picture, the clip has no inner object: the panel that slides out is also the one
  // the manager switches, so one activation brings it back and starts the slide-in.
  MoveOut(clip);
  MoveInOnShow(clip);
  clip.SetActive(false);

  auto& overlay = UiBuilder::Panel(content, "Verdict", 1000, 200);
  manager.quizImageOverlayImage = &overlay.AddComponent<engine::Image>();
  manager.quizResultText = &UiBuilder::AddText(overlay, "Text");
  manager.quizResultSymbolImage = &UiBuilder::AddImage(overlay, "Symbol");
  overlay.SetActive(false);

  manager.cheeringRobosQuestionGo = &Figure(content, "CheeringRobosQuestion");
}

// Returns the question component for the caller to store, but writes the report button straight
// into the manager. The button is a child of the question panel, so it slides and hides together
// with the text.
UIQuizQuestion& BuildQuestion(engine::GameObject& content, QuizManager& manager) {
  auto& go = UiBuilder::Panel(content, "Question", 1000, 300);
  auto& question = go.AddComponent<UIQuizQuestion>();
  question.questionCategory = &UiBuilder::AddText(go, "Category");
  question.questionText = &UiBuilder::AddText(go, "Text");
  question.moveOutTween = &MoveOut(go);
  MoveInOnShow(go);
  manager.reportQuestionButton = &UiBuilder::AddButton(go, "Report", "Report question");
  go.SetActive(false);
  return question;
}

void BuildAnswers(engine::GameObject& content, QuizManager& manager) {
  // The manager's own container sets how many buttons are made, and each slot is filled in place.
  // Slot 0 gets the object "Answer1", slot 1 "Answer2" and so on, so names run one ahead of
  // indexes.
  for (size_t i = 0; i < manager.quizAnswers.size(); ++i) {
    auto& button = UiBuilder::AddButton(content, "Answer" + std::to_string(i + 1));
    auto& go = button.GetGameObject();
    auto& answer = go.AddComponent<UIQuizAnswer>();
    answer.answerButton = &button;
    answer.answerText = UiBuilder::LabelOf(go);
    // Relies on AddButton having put an Image on the button's object; no separate background is
    // created.
    answer.backgroundImage = go.GetComponent<engine::Image>();
    answer.buttonClickTween = &go.AddComponent<UIButtonClickScaleTween>();
    answer.moveOutTween = &MoveOut(go);
    MoveInOnShow(go);
    manager.quizAnswers[i] = &answer;
    go.SetActive(false);
  }
  // The coin burst plays at the tapped button.
  auto& fxGo = UiBuilder::Panel(content, "CoinFX", 200, 200);
  auto& fx = fxGo.AddComponent<CorrectAnswerCoinFX>();
  // The flag is fetched by name from the shared variables and not created for this effect, so the
  // name must match the one used where boost mode is switched.
  fx.isBoostModeActive = &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
  // Normal and boost coins are separate objects with a particle system each, so one can play
  // without the other.
  fx.coinFx = &UiBuilder::Panel(fxGo, "Coins", 200, 200);
  fx.coinFx->AddComponent<engine::ParticleSystem>();
  fx.coinBoostFx = &UiBuilder::Panel(fxGo, "BoostCoins", 200, 200);
  fx.coinBoostFx->AddComponent<engine::ParticleSystem>();
}

UIQuizQuestionResult& BuildQuestionResult(engine::GameObject& content) {
  auto& go = UiBuilder::Panel(content, "QuestionResult", 1000, 600);
  auto& page = go.AddComponent<UIQuizQuestionResult>();
  page.titleText = &UiBuilder::AddText(go, "Title");
  page.resultText = &UiBuilder::AddText(go, "Result");
  page.descriptionText = &UiBuilder::AddText(go, "Description");
  auto& next = UiBuilder::AddButton(go, "Continue");
  // Only the label of the button is wired to the page, which lets the page change the caption. No
  // click action is attached here.
  page.continueButtonText = UiBuilder::LabelOf(next.GetGameObject());
  page.moveOutTween = &MoveOut(go);
  MoveInOnShow(go);
  go.SetActive(false);
  return page;
}

// Returns the panel's component for the caller to store, and also gives the manager the cheering
// figure that goes with it.
UIQuizResult& BuildResult(engine::GameObject& content, QuizManager& manager) {
  auto& go = UiBuilder::Panel(content, "Result", 1000, 600);
  auto& result = go.AddComponent<UIQuizResult>();
  result.rewardText = &UiBuilder::AddText(go, "Reward");
  result.correctAnswerAmountText = &UiBuilder::AddText(go, "Correct");
  result.wrongAnswerAmountText = &UiBuilder::AddText(go, "Wrong");
  result.playTimeText = &UiBuilder::AddText(go, "PlayTime");
  result.noEnergyText = &UiBuilder::AddText(go, "NoEnergy");
  // Hidden by itself, because it would otherwise appear with the panel each time a result is
  // shown.
  result.noEnergyText->GetGameObject().SetActive(false);
  auto& close = UiBuilder::AddButton(go, "Close", Tr("Button.BackToQuizTime"));
  // The panel (the parent) binds its close action first, so the round is left before the
  // button's navigation opens quiz time.
  result.closeButton = &close;
  close.GetGameObject().AddComponent<UIScreenButtonAction>().targetScreen =
      UIController::GameScreen::QuizTime;
  close.GetGameObject().AddComponent<UIButtonClickScaleTween>();
  // A sibling of the result panel, not a child: hiding the panel does not hide the figure, so the
  // manager has to switch it separately.
  manager.cheeringRobosResultGo = &Figure(content, "CheeringRobosResult");
  go.SetActive(false);
  return result;
}

// A label and its number on one line each: "Quiz coins" then "14".
engine::Text& ListEntry(engine::GameObject& list, const std::string& name,
                        const std::string& label) {
  // Only the value text is returned, since the label is written once and does not change with the
  // amounts.
  auto& entry = UiBuilder::Panel(list, name, 900, 60);
  UiBuilder::AddText(entry, "Label", label);
  return UiBuilder::AddText(entry, "Value");
}

// Two nested panels: the outer one carries the component and is the switch for the whole offer,
// the inner one holds the texts, icon and install button and is the part that slides.
UIQuizAppOffer& BuildAppOffer(engine::GameObject& content) {
  auto& go = UiBuilder::Panel(content, "AppOffer", 1000, 900);
  auto& offer = go.AddComponent<UIQuizAppOffer>();
  auto& panel = UiBuilder::Panel(go, "Content", 1000, 900);
  // Added directly and not through MoveOut, so the flag that hides the object at the end is not
  // set here.
  panel.AddComponent<UIMoveOutTween>();
  offer.appOfferContentGo = &panel;
  UiBuilder::AddText(panel, "Heading", Tr("Popup.AppOffer.Title"));
  offer.appIconImage = &UiBuilder::AddImage(panel, "Icon");
  offer.appTitleText = &UiBuilder::AddText(panel, "AppTitle");
  offer.appActionText = &UiBuilder::AddText(panel, "Action");
  offer.appCoinRewardText = &UiBuilder::AddText(panel, "AppCoins");
  auto& list = UiBuilder::Panel(panel, "List", 900, 200);
  offer.listQuizResultText = &ListEntry(list, "Quiz", "Quiz coins");
  offer.listAppCoinRewardText = &ListEntry(list, "App", "App coins");
  offer.listTotalCoinRewardText = &ListEntry(list, "Total", "Total coins");
  offer.installButton = &UiBuilder::AddButton(panel, "Install", Tr("Popup.AppOffer.Button"));
  // Placed under the outer panel, so it stays put when the inner content slides out but still
  // disappears with the whole offer.
  offer.cheeringRobos = &Figure(go, "CheeringRobos");
  go.SetActive(false);
  return offer;
}

// The dialog records, read from the data folder once per scene: the dialog registry's own list
// (filled here when its wake has not loaded it yet) also gives the quiz screen its record.
std::vector<com::ondrel::Velmora::UI::FeedbackScreenObjectPtr> DialogRecords(engine::Scene& scene) {
  using com::ondrel::Velmora::UI::FeedbackScreenObject;
  const std::string folder = engine::Application::DataPath() + "/feedback";
  auto* registry = scene.FindObjectOfType<com::ondrel::Velmora::UI::UIFeedbackController>(true);
  if (!registry) return FeedbackScreenObject::LoadFolder(folder);
  // An already filled list is reused as it is. Loading again would create a second set of records,
  // and the quiz screen's record would no longer be the one the registry holds.
  if (registry->feedbackScreens.empty())
    registry->feedbackScreens = FeedbackScreenObject::LoadFolder(folder);
  return registry->feedbackScreens;
}

void BuildQuizScreen(engine::GameObject& content) {
  // The content is switched on while components are added and put back at the end, so a screen
  // that was hidden stays hidden. ActiveSelf reads the object's own flag; a hidden parent would
  // not be mistaken for a hidden content object.
  const bool wasActive = content.ActiveSelf();
  content.SetActive(true);

  auto& manager = content.AddComponent<QuizManager>();
  // The screen keeps its own cancel dialog record, which carries the round's coins when it opens.
  for (auto& record : DialogRecords(content.GetScene())) {
    // Null entries and records without data are skipped before the type is read. The loop does not
    // stop at a match, so with two cancel records the later one wins; with none the manager's
    // field is left untouched.
    if (record && record->FeedbackScreenData &&
        record->FeedbackScreenData->Type ==
            com::ondrel::Velmora::UI::FeedbackScreenType::CancelQuiz) {
      manager.cancelQuizScreen = record;
    }
  }
  auto& cancel = UiBuilder::AddButton(content, "Cancel", "Cancel quiz");
  manager.cancelQuizButton = &cancel;
  manager.cancelQuizButtonGo = &cancel.GetGameObject();
  manager.cancelQuizButtonText = UiBuilder::LabelOf(cancel.GetGameObject());
  // One button serves both the round and the offer, so the manager holds both captions to swap
  // between. QuizScreenBackButton depends on this double role.
  manager.cancelQuizLabel = "Cancel quiz";
  manager.skipOfferLabel = Tr("Terminal.Quiz.SkipOffer");

  auto& progressGo = UiBuilder::Panel(content, "Progress", 1000, 80);
  auto& progress = progressGo.AddComponent<UIQuizProgress>();
  progress.descriptionText = &UiBuilder::AddText(progressGo, "Text");
  progress.progressFillBarImage = &UiBuilder::AddImage(progressGo, "Bar");
  // Starts the bar empty, so no progress shows before the first update.
  progress.progressFillBarImage->fillAmount = 0;
  manager.quizProgress = &progress;

  // The versus panel slides in with the first question and out for the offer.
  auto& versus = UiBuilder::Panel(content, "Versus", 1000, 150);
  // Plain tweens without the helpers' start-on-show and hide-at-end flags. This panel is also not
  // deactivated here, so its timing is left to whoever runs the tweens.
  versus.AddComponent<UIMoveInTween>();
  versus.AddComponent<UIMoveOutTween>();
  manager.quizVersus = &versus;

  manager.quizCountdown = &BuildCountdown(content);
  BuildPictureArea(content, manager);
  manager.quizQuestion = &BuildQuestion(content, manager);
  BuildAnswers(content, manager);
  manager.quizQuestionResult = &BuildQuestionResult(content);
  manager.quizResult = &BuildResult(content, manager);
  manager.quizAppOffer = &BuildAppOffer(content);

  content.SetActive(wasActive);
}

// The quiz-time screen object stays active while its content is shown and hidden, so the
// widget hears the change to quiz time that shows it.
void BuildQuizTimeScreen(engine::GameObject& screen, engine::GameObject& content) {
  auto& quizTime = screen.AddComponent<UIQuizTime>();
  auto& hint = UiBuilder::AddText(content, "NotEnoughEnergy", Tr("Popup.Energy.Empty.Title"));
  // The widget gets the object and not the text, because the hint is only switched on or off. It
  // lies under the content, so it can be seen only while the content is active too.
  quizTime.notEnoughEnergyInfoGo = &hint.GetGameObject();
  hint.GetGameObject().SetActive(false);
}

}  // namespace

// Checks the managers under each scene root and returns the first match. Null means that no offer
// is open, or that its cancel button cannot be tapped at the moment.
engine::Button* QuizScreenBackButton(const engine::Scene& scene) {
  for (size_t r = 0; r < scene.RootCount(); ++r) {
    for (auto* manager : scene.Root(r)->GetComponentsInChildren<QuizManager>()) {
      // The offer panel has no close button of its own: the screen's cancel button hides it.
      if (manager->quizAppOffer && manager->quizAppOffer->GetGameObject().ActiveInHierarchy() &&
          manager->cancelQuizButton && manager->cancelQuizButton->IsTappable()) {
        return manager->cancelQuizButton;
      }
    }
  }
  return nullptr;
}

void BuildQuizScreens(engine::Scene& scene) {
  if (engine::GameObject* content = scene.Find("Canvas/Screens/ScreenQuiz/Content"))
    BuildQuizScreen(*content);
  engine::GameObject* quizTime = scene.Find("Canvas/Screens/ScreenQuizTime");
  // The quiz-time widget goes on the screen and its hint under the content, so both must exist.
  // The quiz screen needs only its content, and either screen is built without the other.
  engine::GameObject* quizTimeContent = quizTime ? quizTime->Find("Content") : nullptr;
  if (quizTimeContent) BuildQuizTimeScreen(*quizTime, *quizTimeContent);
}

}  // namespace app
