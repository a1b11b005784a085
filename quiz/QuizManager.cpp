/*
 * Drives the quiz screen by turning the round's state events into visible widgets and passing the
 * player's actions back to QuizController. A tapped answer goes to the controller, whose
 * ValidateAnswer state starts a timed reveal here; the reveal then asks the controller for the
 * result state, and from there the round moves to the next question. The round's state stays in
 * the controller, while this class remembers just the selected answer widget, its subscriptions
 * and its pending timers. Those timers and subscriptions live only while the screen is enabled.
 */
#include "quiz/QuizManager.h"

#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "economy/Reward.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/AppOfferController.h"
#include "offers/GoogleMobileAdsController.h"
#include "platform/Random.h"
#include "quiz/GiphyVideoPlayer.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UIQuizAppOffer.h"
#include "quiz/UIQuizCountdown.h"
#include "quiz/UIQuizProgress.h"
#include "quiz/UIQuizQuestion.h"
#include "quiz/UIQuizQuestionResult.h"
#include "quiz/UIQuizResult.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIMoveInTween.h"
#include "ui/UIMoveOutTween.h"

namespace com::ondrel::Velmora::Quiz {

namespace {

// Runs during static initialization and hands over a callback that empties the static cancel
// event, which would otherwise keep its listeners beyond the life of a single screen.
const bool registered =
    engine::Statics::Register([] { QuizManager::OnCancelQuizButtonClicked.Clear(); });

using Scripts::Helpers;
using State = QuizController::QuizState;
using Tutorial::TutorialController;

// Scene references may be unset, so the helpers here accept null and do nothing, which lets the
// rest of the class call them unguarded.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetActive(engine::Component* widget, bool active) {
  if (widget) widget->GetGameObject().SetActive(active);
}
bool IsShown(const engine::Component* widget) {
  return widget && widget->GetGameObject().ActiveSelf();
}

// An object without a tween of the requested type is left as it is.
template <typename Tween>
void Play(engine::GameObject* object) {
  if (!object) return;
  if (auto* tween = object->GetComponent<Tween>()) tween->PlayTween();
}
template <typename Tween>
void Play(engine::Component* widget) {
  if (widget) Play<Tween>(&widget->GetGameObject());
}

const Balancing* Tuning() {
  return Balancing::Instance;
}
bool BannerInQuiz() {
  return Tuning() && Tuning()->ShowBannerAdInQuiz;
}
// The defaults differ when no Balancing exists: banners are off, clips are on.
bool ClipsInQuiz() {
  return !Tuning() || Tuning()->ShowGiphy;
}
bool IsInTutorialQuiz() {
  return TutorialController::Instance && TutorialController::Instance->IsInTutorialQuiz();
}

}  // namespace

engine::Event<> QuizManager::OnCancelQuizButtonClicked;

// Just names the registration constant so that it counts as used; the registration itself has
// already happened.
void QuizManager::Awake() {
  (void)registered;
}

void QuizManager::OnEnable() {
  ResetQuizUI();
  InitUI();
  BindButtons();
  subscriptions_ += QuizController::OnQuizStateChanged.Subscribe(
      [this](State state, const QuizQuestionPtr& question) {
        HandleOnQuizStateChanged(state, question);
      });
  subscriptions_ += UIQuizCountdown::OnQuizCountdownFinished.Subscribe(
      [this] { HandleOnQuizCountdownFinished(); });
  subscriptions_ += UIQuizAnswer::OnAnswerLoggedIn.Subscribe(
      [this](UIQuizAnswer* selected) { HandleOnAnswerLoggedIn(selected); });
  // The result page's "next" goes straight to the controller; this screen reacts only when the new
  // state comes back as an event.
  subscriptions_ += UIQuizQuestionResult::OnNextQuestion.Subscribe([] {
    if (QuizController::Instance) QuizController::Instance->SetNextQuestion();
  });
  subscriptions_ += UIQuizResult::OnQuizClosed.Subscribe([] {
    if (QuizController::Instance) QuizController::Instance->LeaveQuiz(false);
  });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  // Brings back the banner that the cancel button hid before opening its dialog, if the settings
  // allow one.
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [](UI::FeedbackScreenType) { ShowOrHideAdBanner(BannerInQuiz()); });
  // Must come after the subscriptions above: the countdown widget is shown by the Countdown event
  // this call raises, and an earlier call would go unheard.
  if (QuizController::Instance) QuizController::Instance->StartCountdown();
  SetActive(quizGiphyImageGo, false);
}

// Widgets wired after the screen was added (tests) bind their buttons here.
void QuizManager::Start() {
  BindButtons();
}

// Stops the delayed steps along with the events. A reveal still waiting would otherwise advance
// the round after the player has left the screen.
void QuizManager::OnDisable() {
  subscriptions_.Clear();
  buttons_.Clear();
  StopAllCoroutines();
  CancelInvoke();
  ShowOrHideAdBanner(false);
}

void QuizManager::BindButtons() {
  // OnEnable and Start both come here, and the check keeps one tap from being handled twice.
  // OnDisable empties the list, so the next enable binds again.
  if (!buttons_.Empty()) return;
  if (cancelQuizButton)
    buttons_ += cancelQuizButton->onClick.Subscribe([this] { ActionOnCancelQuiz(); });
  if (reportQuestionButton)
    buttons_ += reportQuestionButton->onClick.Subscribe([this] { ActionReportQuestion(); });
}

void QuizManager::ResetQuizUI() {
  SetActive(quizCountdown, false);
  SetActive(quizQuestion, false);
  for (UIQuizAnswer* answer : quizAnswers) SetActive(answer, false);
  SetActive(quizQuestionResult, false);
  SetActive(quizResult, false);
  SetActive(quizAppOffer, false);
  SetActive(quizGiphyImageGo, false);
}

void QuizManager::InitUI() {
  // If the round is not built yet, this is the planned count, which the final sequence may fall
  // short of.
  if (quizProgress && QuizController::Instance)
    quizProgress->Init(QuizController::Instance->GetQuizQuestionCount());
  // The result page hides this button and the offer relabels it, so both are restored for each new
  // showing.
  SetActive(cancelQuizButtonGo, true);
  SetCancelButtonLabel(false);
}

void QuizManager::SetCancelButtonLabel(bool skipsOffer) {
  if (!cancelQuizButtonText) return;
  const std::string& label = skipsOffer ? skipOfferLabel : cancelQuizLabel;
  // An empty label means the scene set none, and the text already on the button stays.
  if (!label.empty()) cancelQuizButtonText->text = label;
}

void QuizManager::HandleOnQuizStateChanged(State state, const QuizQuestionPtr& question) {
  switch (state) {
    case State::Load:
    case State::Init:
      break;
    case State::Countdown:
      // The countdown starts when it is shown.
      SetActive(quizCountdown, true);
      break;
    case State::NextQuestion:
      SetNextQuestion(question);
      break;
    case State::ValidateAnswer:
      StartCoroutine(PlayAnswerValidation(question), "PlayAnswerValidation");
      break;
    case State::ShowCorrectResult:
      SetQuestionResult(question, true);
      break;
    case State::ShowWrongResult:
      SetQuestionResult(question, false);
      break;
    case State::Finish:
      SetQuestionImageState(question, QuestionImageState::QuizCompleted);
      SetQuizResult();
      break;
    case State::AppOffer:
      // A visible result page first gets half a second to move out before the offer appears;
      // without one the offer comes at once.
      if (IsShown(quizQuestionResult)) {
        quizQuestionResult->MoveOut();
        Invoke("SetAppOffer", 0.5, [this] { SetAppOffer(); });
      } else {
        SetAppOffer();
      }
      // Runs immediately in both cases, so the question image is already gone while the delayed
      // offer is still pending.
      SetQuestionImageState(question, QuestionImageState::Hidden);
      break;
  }
}

// Only moves the versus panel in and updates the banner. The first question appears when the
// controller raises NextQuestion.
void QuizManager::HandleOnQuizCountdownFinished() {
  Play<UI::UIMoveInTween>(quizVersus);
  ShowOrHideAdBanner(BannerInQuiz());
}

void QuizManager::SetNextQuestion(const QuizQuestionPtr& question) {
  if (!question) return;
  SetActive(quizQuestion, true);
  if (quizQuestion) {
    quizQuestion->SetQuestionText(question->QuestionText);
    quizQuestion->SetLocalizedQuestionTitle(question->TitleLocalized);
  }
  // The order on screen is also the order a question report names.
  Helpers::Shuffle(question->QuizAnswers);
  // Widgets take answers by position in the freshly shuffled list. An unset widget is skipped
  // without shifting the rest, so slot 2 still shows answer 2; the question needs an answer for
  // every wired slot.
  for (size_t i = 0; i < quizAnswers.size(); ++i) {
    if (!quizAnswers[i]) continue;
    SetActive(quizAnswers[i], true);
    quizAnswers[i]->SetupAnswer(question->QuizAnswers[i]);
  }
  if (quizImage) SetActive(&quizImage->GetGameObject(), true);
  SetQuestionImageState(question, QuestionImageState::Open);
}

void QuizManager::HandleOnAnswerLoggedIn(UIQuizAnswer* selected) {
  // All buttons are locked before the answer is judged, so a second tap cannot answer the same
  // question again.
  for (UIQuizAnswer* answer : quizAnswers) {
    if (answer) answer->LockButton();
  }
  // Stored before the controller is called, because that call raises the state that starts the
  // reveal, and the reveal marks this widget.
  currentSelectedQuizAnswer = selected;
  if (QuizController::Instance && selected)
    QuizController::Instance->ValidateAnswer(selected->QuestionAnswer);
}

// Takes the question by value so that the shared pointer keeps it alive across the waits, even if
// the controller moves on.
engine::Routine QuizManager::PlayAnswerValidation(QuizQuestionPtr question) {
  co_await engine::WaitForSeconds{1.0};
  // Reads the verdict that the controller recorded at the tap; a missing question counts as wrong.
  const bool verdict = question && question->IsAnswerCorrect();
  if (currentSelectedQuizAnswer) currentSelectedQuizAnswer->SetResult(verdict);
  if (question) question->IncreaseQuestionRightWrongCounter(verdict);
  // After a wrong answer the right one is marked too, so the player sees both. IsCorrectAnswer
  // records nothing, so asking it for each widget leaves the verdict unchanged.
  if (!verdict && QuizController::Instance) {
    for (UIQuizAnswer* answer : quizAnswers) {
      if (answer && QuizController::Instance->IsCorrectAnswer(answer->QuestionAnswer))
        answer->ShowResult(true);
    }
  }
  SetQuestionImageState(question,
                        verdict ? QuestionImageState::Correct : QuestionImageState::Wrong);
  // Without the page between questions the verdict stays up longer.
  co_await engine::WaitForSeconds{ShowNextQuestionWithoutResult() ? 2.0 : 1.0};
  if (QuizController::Instance) QuizController::Instance->FinishAnswerValidation();
}

// Tutorial steps below 2 skip the page whatever the settings say, and so does a missing Balancing.
// Otherwise ShowQuestionResultPage decides.
bool QuizManager::ShowNextQuestionWithoutResult() {
  const auto* tutorial = TutorialController::Instance;
  if (tutorial && static_cast<int>(tutorial->CurrentTutorialStep()) < 2) return true;
  return !Tuning() || !Tuning()->ShowQuestionResultPage;
}

void QuizManager::SetQuestionResult(const QuizQuestionPtr& question, bool correctAnswer) {
  // Without the page nobody can press "next", so a coroutine advances the round while the image
  // and clip move out. With the page, its OnNextQuestion event does that.
  if (ShowNextQuestionWithoutResult()) {
    StartCoroutine(PlayNextQuestionWithoutResult(question, correctAnswer),
                   "ShowNextQuestionWithoutResult");
    if (quizImage) Play<UI::UIMoveOutTween>(&quizImage->GetGameObject());
    Play<UI::UIMoveOutTween>(quizGiphyImageGo);
    return;
  }
  SetActive(quizQuestionResult, true);
  if (quizQuestionResult) quizQuestionResult->SetQuestionResult(question, correctAnswer);
}

engine::Routine QuizManager::PlayNextQuestionWithoutResult(QuizQuestionPtr question,
                                                           bool correctAnswer) {
  // Adds to the reveal's own waits: 1 second before the verdict, 2 seconds showing it and 1 here
  // make about 4 seconds from tap to next question.
  co_await engine::WaitForSeconds{1.0};
  // Filled but not shown: its interstitial rule still applies.
  if (quizQuestionResult) quizQuestionResult->SetQuestionResult(question, correctAnswer);
  if (QuizController::Instance) QuizController::Instance->SetNextQuestion();
}

// Chooses one kind of picture above the question: an ad banner wins over clips, and clips win over
// the still image. The overlay, symbol and cheering figures are then set for the state regardless
// of that choice.
void QuizManager::SetQuestionImageState(const QuizQuestionPtr& question, QuestionImageState state) {
  // Leaves before the banner and overlay code, so those keep their current condition.
  if (state == QuestionImageState::Hidden) {
    SetActive(quizImageGo, false);
    SetActive(cheeringRobosQuestionGo, false);
    return;
  }
  const bool banner = BannerInQuiz();
  const bool clips = ClipsInQuiz();
  ShowOrHideAdBanner(banner);

  if (!banner && clips) {
    if (state == QuestionImageState::Open && question) {
      SetActive(quizGiphyImageGo, true);
      std::string query = question->Keywords;
      // A question without keywords searches by its category's name; if the category is unknown
      // too, the query stays empty.
      if (query.empty() && QuizCategory::QuizCategoryController::Instance) {
        if (auto category = QuizCategory::QuizCategoryController::Instance->GetQuizCategoryById(
                question->CategoryId)) {
          query = category->Name;
        }
      }
      FetchClip(query, kQuestionClipVariations);
    } else if (state == QuestionImageState::QuizCompleted) {
      SetActive(quizGiphyImageGo, true);
      FetchClip(kQuizCompletedClipQuery, kQuizCompletedClipVariations);
    }
  } else if (!banner) {
    if (state == QuestionImageState::Open) {
      // With banners and clips both off, a question's still image shows only in the tutorial quiz
      // and only if it names a sprite. The Correct and Wrong states leave that choice alone.
      SetActive(quizImageGo, question && !question->ImageSpriteName.empty() && IsInTutorialQuiz());
    } else if (state == QuestionImageState::QuizCompleted) {
      SetActive(quizImageGo, true);
    }
  }

  engine::GameObject* overlay =
      quizImageOverlayImage ? &quizImageOverlayImage->GetGameObject() : nullptr;
  // This also turns the overlay on for QuizCompleted; the switch below turns it off again, so the
  // order matters.
  SetActive(overlay, state != QuestionImageState::Open);
  if (quizImage) {
    const std::string name = question ? question->ImageSpriteName : std::string();
    // An empty name clears the sprite so the previous question's picture does not linger.
    // QuizCompleted replaces it with its own sprite further down.
    quizImage->sprite = name.empty() ? nullptr : SpriteAtlasController::GetBannerSprite(name);
  }

  switch (state) {
    case QuestionImageState::Open:
      SetActive(cheeringRobosQuestionGo, false);
      SetActive(cheeringRobosResultGo, false);
      break;
    case QuestionImageState::Correct:
    case QuestionImageState::Wrong: {
      const bool correct = state == QuestionImageState::Correct;
      // A wrong answer leaves the question's cheering figure as it was.
      if (correct) SetActive(cheeringRobosQuestionGo, true);
      SetActive(overlay, true);
      if (quizImageOverlayImage)
        quizImageOverlayImage->color = correct ? kCorrectOverlayColor : kWrongOverlayColor;
      if (quizResultText) {
        quizResultText->text = Helpers::GetLocalizedString(correct ? "Quiz.Result.State.Correct"
                                                                   : "Quiz.Result.State.Wrong");
      }
      if (quizResultSymbolImage) {
        quizResultSymbolImage->sprite = SpriteAtlasController::GetAtlasSprite(
            correct ? kCorrectSymbolSprite : kWrongSymbolSprite);
      }
      break;
    }
    case QuestionImageState::QuizCompleted:
      SetActive(cheeringRobosQuestionGo, true);
      SetActive(overlay, false);
      if (quizImage)
        quizImage->sprite = SpriteAtlasController::GetBannerSprite(kQuizCompletedSprite);
      break;
    case QuestionImageState::Hidden:
      break;
  }
}

void QuizManager::FetchClip(const std::string& query, int variations) {
  if (quizGiphyVideoPlayer) quizGiphyVideoPlayer->FetchVideo(query, variations);
}

void QuizManager::ShowOrHideAdBanner(bool show) {
  // Every request to show passes these checks, and a refused one hides the banner instead of
  // leaving it. On an iPad, for instance, show = true ends in Hide() unless ShowBannerAdsOnIPad is
  // set; a missing Balancing counts as not set.
  show = show && !IsInTutorialQuiz();
  if (Helpers::IsIPad()) show = show && Tuning() && Tuning()->ShowBannerAdsOnIPad;
  auto* ads = Offerwall::GoogleMobileAdsController::Instance;
  if (!ads || !ads->BannerViewBottom) return;
  if (show) {
    ads->BannerViewBottom->Show();
  } else {
    ads->BannerViewBottom->Hide();
  }
}

// Reached from the Finish state and also from SetAppOffer when there is nothing to offer, so it
// must not assume that a Finish event came first.
void QuizManager::SetQuizResult() {
  Play<UI::UIMoveInTween>(quizVersus);
  SetActive(quizResult, true);
  if (quizResult && QuizController::Instance)
    quizResult->SetQuizResult(QuizController::Instance->GetQuizResult());
  SetActive(cancelQuizButtonGo, false);
  SetCancelButtonLabel(false);
  SetActive(cheeringRobosResultGo, true);
}

void QuizManager::SetAppOffer() {
  auto* offers = Scripts::AppOfferController::Instance;
  // Without an offer the player would face an empty panel, so the result is shown straight away.
  if (!offers || !offers->DownloadOffersAvailable()) {
    SetQuizResult();
    return;
  }
  SetActive(quizAppOffer, true);
  // While the offer is up the same button skips it, and the label has to say so.
  SetCancelButtonLabel(true);
  const int count = static_cast<int>(offers->AppOffers.size());
  // The upper bound is exclusive: with 3 offers the index is 0 to 2.
  const auto& offer = offers->AppOffers[static_cast<size_t>(platform::Random::Range(0, count))];
  if (quizAppOffer) quizAppOffer->Init(offer);
  Play<UI::UIMoveOutTween>(quizVersus);
}

void QuizManager::HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& /*data*/) {
  // The cancel dialog's action is taken by the quiz round itself: the dialog leads to quiz
  // time, which hides this screen, so the abort cannot hang on this screen still listening.
}

// A dialog wired in the scene wins over the feedback controller's entry for CancelQuiz. Null means
// neither exists, and the caller then opens no dialog.
UI::FeedbackScreenDataPtr QuizManager::CancelQuizData() const {
  if (cancelQuizScreen) return cancelQuizScreen->FeedbackScreenData;
  if (auto* feedback = UI::UIFeedbackController::Instance) {
    return feedback->GetFeedbackScreenData(UI::FeedbackScreenType::CancelQuiz);
  }
  return nullptr;
}

// One button with three meanings, chosen by what is visible: skip the offer, ask before aborting a
// running round, or leave from the result. The event goes out first in all three cases.
void QuizManager::ActionOnCancelQuiz() {
  if (OnCancelQuizButtonClicked.HasListeners()) OnCancelQuizButtonClicked.Raise();
  if (IsShown(quizAppOffer)) {
    // Hiding the offer moves the round on to its result.
    quizAppOffer->Hide();
    return;
  }
  if (!IsShown(quizResult)) {
    ShowOrHideAdBanner(false);
    auto data = CancelQuizData();
    auto* feedback = UI::UIFeedbackController::Instance;
    if (!data || !feedback) return;
    // A provisional amount for display, read before the server has booked anything. It is written
    // into the dialog data on each opening, so an earlier round's figure is replaced.
    const int coins = QuizController::Instance ? QuizController::Instance->GetTotalCoinReward() : 0;
    data->Reward = std::make_shared<Reward>(RewardType::Coins, coins);
    feedback->OpenFeedbackScreen(data);
    return;
  }
  // The round is left before the screen changes, because opening quiz time hides this screen.
  if (QuizController::Instance) QuizController::Instance->LeaveQuiz(false);
  UI::UIController::OpenScreen(UI::UIController::GameScreen::QuizTime);
}

void QuizManager::ActionReportQuestion() {
  if (QuizController::Instance) QuizController::Instance->ReportCurrentQuestion();
}

}  // namespace com::ondrel::Velmora::Quiz
