/*
 * Seven event subscriptions, held while the component is enabled, lead to handlers that pick a
 * sound and send it to whatever service AudioLocator returns at that moment. Sounds with several
 * variants are looked up by name prefix. The state kept between events is the count of correct
 * answers: the quiz's Init state resets it, and it selects the coin sound queued after a correct
 * answer.
 */
#include "audio/AudioEventHandler.h"

#include <algorithm>
#include <string>

#include "audio/AudioLocator.h"
#include "audio/SoundIdNames.h"
#include "core/BoolVariable.h"
#include "platform/Random.h"
#include "quiz/UIQuizAnswer.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UiInappNotification.h"

namespace com::ondrel::Velmora::Audio {

namespace {

using com::ondrel::Scripts::Audio::AudioLocator;
using com::ondrel::Scripts::Audio::SoundId;
using com::ondrel::Scripts::Audio::SoundIdNames;
using Quiz::QuizController;
using UI::FeedbackScreenType;

// Key that ties the queued coin sounds to their cancellation on Init; the variants' name prefix is
// a separate literal.
constexpr const char* kPointsUpCall = "PointsUp";

void Play(SoundId id) {
  AudioLocator::GetAudio()->PlaySound(id, -1.0f);
}

void PlayDelayed(SoundId id, float delay) {
  AudioLocator::GetAudio()->PlayDelayedSound(id, delay, -1.0f);
}

// One of the sounds whose member names start with the prefix, chosen uniformly; none plays
// when there is none.
void PlayRandomVariant(const char* prefix) {
  const std::vector<SoundId> variants = SoundIdNames::Variants(prefix);
  if (variants.empty()) return;
  // The upper bound has to be exclusive, as the draw is used directly as an index: four variants
  // need 0 to 3.
  Play(
      variants[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(variants.size())))]);
}

}  // namespace

void AudioEventHandler::OnEnable() {
  subscriptions_ += QuizController::OnQuizStateChanged.Subscribe(
      [this](QuizController::QuizState state, const Quiz::QuizQuestionPtr&) {
        HandleOnQuizStateChanged(state);
      });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerCorrect.Subscribe(
      [this](Quiz::UIQuizAnswer*) { HandleOnAnswerCorrect(); });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerWrong.Subscribe(
      [this](Quiz::UIQuizAnswer*) { HandleOnAnswerWrong(); });
  subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenOpened(data); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr&) { HandleOnPopupClosed(); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [this](FeedbackScreenType) { HandleOnPopupClosed(); });
  subscriptions_ += Notification::UiInappNotification::OnNotificationStatusChanged.Subscribe(
      [this](bool isShown) { HandleOnNotificationStatusChanged(isShown); });
}

void AudioEventHandler::OnDisable() {
  // The handlers capture this, so none may stay subscribed once the component is disabled.
  subscriptions_.Clear();
}

void AudioEventHandler::HandleOnQuizStateChanged(QuizController::QuizState state) {
  switch (state) {
    case QuizController::QuizState::Init:
      // Restarting at zero makes the new quiz's first correct answer play the lowest PointsUp
      // variant again.
      correctAnswerCount_ = 0;
      // A coins-counted sound of the quiz before does not sound into this one.
      CancelInvoke(kPointsUpCall);
      break;
    case QuizController::QuizState::Countdown:
      PlayDelayed(SoundId::CountdownSequence, countdownDelayInSec);
      break;
    case QuizController::QuizState::NextQuestion:
      PlayDelayed(SoundId::AnswersFlyIn, questionsInDelay);
      break;
    case QuizController::QuizState::ShowCorrectResult:
      PlayDelayed(SoundId::PopUpSwoosh2, questionsOutDelay);
      break;
    case QuizController::QuizState::Finish:
      PlayRandomVariant("QuizFinished");
      break;
    default:
      break;
  }
}

void AudioEventHandler::HandleOnAnswerWrong() {
  // A single member has this prefix now, so the draw has one outcome until more variants are
  // added.
  PlayRandomVariant("AnswerWrong");
}

void AudioEventHandler::HandleOnAnswerCorrect() {
  PlayRandomVariant("AnswerCorrect");
  ++correctAnswerCount_;
  const bool boost = isBoostModeActive && isBoostModeActive->Value;
  // With the default coinAddedDelay of 1.0 the coin sound comes after 2.0 seconds in boost mode
  // and 2.25 otherwise; an unassigned boost variable counts as no boost.
  const double delay = coinAddedDelay + (boost ? 1.0 : 1.25);
  // The count is taken now, so two quick answers each count their own coins.
  const int count = correctAnswerCount_;
  Invoke(kPointsUpCall, delay, [count] {
    const std::vector<SoundId> variants = SoundIdNames::Variants("PointsUp");
    if (variants.empty()) return;
    // The first correct answer takes index 0 (PointsUp1), the eighth index 7 (PointsUp8), and
    // later ones stay on PointsUp8. The empty check must come first, because clamp needs its upper
    // limit to be at least its lower one.
    const int index = std::clamp(count - 1, 0, static_cast<int>(variants.size()) - 1);
    Play(variants[static_cast<size_t>(index)]);
  });
}

void AudioEventHandler::HandleOnFeedbackScreenOpened(const UI::FeedbackScreenDataPtr& data) {
  if (!data) return;
  // One screen can request several sounds: this opening sound, then one chosen by type, then one
  // chosen by name.
  Play(data->HasCelebration ? SoundId::PopupOpenCelebration : SoundId::PopupOpenStandard);
  switch (data->Type) {
    case FeedbackScreenType::PayoutEnterEmail:
    case FeedbackScreenType::PayoutRequestSuccess:
      Play(SoundId::Buy);
      break;
    case FeedbackScreenType::PayoutRequestFailure:
      Play(SoundId::MessageError2);
      break;
    case FeedbackScreenType::EnergyRefilled:
      Play(SoundId::RefillEnergy);
      break;
    default:
      break;
  }
  const std::string name = UI::FeedbackScreenTypeName(data->Type);
  // Matching on the name covers types the switch does not list. "NotEnough" is tested first and so
  // wins over a purchase match, which needs both words, in either order.
  if (name.find("NotEnough") != std::string::npos)
    Play(SoundId::MessageError2);
  else if (name.find("Purchase") != std::string::npos && name.find("Success") != std::string::npos)
    Play(SoundId::PurchaseSuccessful);
}

void AudioEventHandler::HandleOnPopupClosed() {
  Play(SoundId::PopupClose);
}

void AudioEventHandler::HandleOnNotificationStatusChanged(bool isShown) {
  Play(isShown ? SoundId::NotificationShow : SoundId::NotificationHide);
}

}  // namespace com::ondrel::Velmora::Audio
