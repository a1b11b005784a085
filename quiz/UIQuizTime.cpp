/*
 * Keeps the energy hint in step with the energy currency and picks the follow-up dialog when the
 * quiz-time screen opens. Everything is driven by the subscriptions made in OnEnable: currency
 * changes refresh the hint, a change to GS::QuizTime runs HandleOnQuizTimeOpened, and the push
 * dialog's call to action switches notifications. The previous game screen decides which dialogs
 * are possible.
 */
#include "quiz/UIQuizTime.h"

#include "core/Balancing.h"
#include "core/PlayerStats.h"
#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "offers/AppRatingTask.h"
#include "offers/InfluencerController.h"
#include "quiz/QuizController.h"
#include "server/OneSignalController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Quiz {

namespace {
using UI::UIController;
using GS = UIController::GameScreen;
}  // namespace

void UIQuizTime::Awake() {
  if (!energy) energy = &Currency::GetShared(CurrencyType::Energy);
}

// Falls back to the shared currency while the field is unset, so callers need no null check and do
// not depend on Awake having run.
Velmora::Currency& UIQuizTime::Energy() const {
  return energy ? *energy : Currency::GetShared(CurrencyType::Energy);
}

void UIQuizTime::OnEnable() {
  subscriptions_ += UIController::OnGameScreenChanged.Subscribe(
      [this](GS screen, UIController::GameScreenTab, const UIController::Params&) {
        if (screen == GS::QuizTime) HandleOnQuizTimeOpened();
      });
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int, int) {
    if (type == CurrencyType::Energy) UpdateNotEnoughEnergyInfo();
  });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        // The event carries the data of whichever dialog was answered, so the type has to be
        // checked before push notifications are touched.
        if (data && data->Type == UI::FeedbackScreenType::AskToActivateNotifications &&
            Scripts::OneSignalController::Instance) {
          Scripts::OneSignalController::Instance->ChangePushNotifications();
        }
      });
  // Energy changes were not heard while the component was disabled, so the hint is brought up to
  // date here.
  UpdateNotEnoughEnergyInfo();
}

void UIQuizTime::OnDisable() {
  subscriptions_.Clear();
}

void UIQuizTime::UpdateNotEnoughEnergyInfo() {
  if (notEnoughEnergyInfoGo) notEnoughEnergyInfoGo->SetActive(Energy().IsEmpty(false));
}

// The order of the checks is the priority, and each opened dialog ends the method so that two
// never stack. After a quiz with empty energy, the influencer dialog wins over the energy offer,
// and the offer wins over the push and rating prompts.
void UIQuizTime::HandleOnQuizTimeOpened() {
  UpdateNotEnoughEnergyInfo();
  const GS previous = UIController::PreviousGameScreen();
  if (previous == GS::Quiz && TryOpenInfluencerQuizFinished()) return;
  // A player who comes back from the energy screen still empty is not sent the offer again; the
  // check below then ends the method, as the previous screen was not the quiz.
  if (Energy().IsEmpty(false) && previous != GS::Energy) {
    Scripts::EnergyController::OpenEnergyOfferFeedback(true);
    return;
  }
  if (previous != GS::Quiz) return;
  // The push check opens its own dialog when it is due, and then the rating prompt waits.
  auto* push = Scripts::OneSignalController::Instance;
  if (push && push->CheckToShowAskToActivateNotifications()) return;
  const bool rateTask = Balancing::Instance && Balancing::Instance->RateAppTaskEnabled();
  // The rating prompt starts with the third finished quiz: a count of 2 shows nothing, 3 or more
  // asks.
  if (rateTask && PlayerStats::Instance && PlayerStats::Instance->QuizFinishedCount() >= 3) {
    Scripts::AppRatingTask::ShowAppRatingPopup();
  }
}

// Returns true only once the dialog was opened. Any missing piece, or a played category that is
// not the active influencer's, gives false and lets the caller go on to its next check.
bool UIQuizTime::TryOpenInfluencerQuizFinished() {
  if (!QuizController::Instance) return false;
  const auto category = QuizController::Instance->GetCurrentQuizCategoryData();
  if (!category) return false;
  const auto influencer = Scripts::InfluencerController::GetLocalActiveInfluencer();
  if (!influencer || influencer->Id != category->ID) return false;
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return false;
  const auto data = feedback->GetFeedbackScreenData(UI::FeedbackScreenType::InfluencerQuizFinished);
  if (!data) return false;
  data->ImageSpriteString = influencer->CategoryIconSpriteName;
  data->ImageText = category->Name;
  feedback->OpenFeedbackScreen(data);
  return true;
}

}  // namespace com::ondrel::Velmora::Quiz
