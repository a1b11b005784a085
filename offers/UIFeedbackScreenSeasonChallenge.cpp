/*
 * Drives the season dialog and the way into the season. Init takes a copy of the active season and
 * picks one of two pages, depending on whether the player already participates; monthly task
 * updates run it again while the dialog is open. Joining takes two confirmations: the one on the
 * progress dialog opens the register dialog, and the one there sends the registration. Both arrive
 * through the same static event and are told apart by the record's type.
 */
#include "offers/UIFeedbackScreenSeasonChallenge.h"

#include <string>

#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "offers/ActivitiesController.h"
#include "offers/SeasonChallengeController.h"
#include "offers/UIDailyTaskEntry.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

using UI::FeedbackScreenType;

// The search goes on behind each inserted text, so a translation that happens to contain the
// marker is put in once and not expanded again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Needed because the handlers stay subscribed while another dialog is up; without a feedback
// controller the answer is false.
bool IsProgressDialogOpen() {
  const auto* feedback = UI::UIFeedbackController::Instance;
  return feedback &&
         feedback->CurrentFeedbackScreenType() == FeedbackScreenType::SeasonChallengeProgress;
}

}  // namespace

void UIFeedbackScreenSeasonChallenge::OnEnable() {
  UIFeedbackScreen::OnEnable();
  // The view stays enabled while other dialogs show, so it also hears their call-to-actions.
  seasonSubscriptions_ += OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnCallToAction(data); });
  seasonSubscriptions_ += UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
      [this](const DailyTask& task) { HandleOnDailyTaskSelected(task); });
  seasonSubscriptions_ += ActivitiesController::OnMonthlyTasksUpdated.Subscribe(
      [this](bool) { HandleOnMonthlyTasksUpdated(); });
}

void UIFeedbackScreenSeasonChallenge::OnDisable() {
  UIFeedbackScreen::OnDisable();
  // The season's subscriptions have their own set, so they must be cleared here in addition to the
  // base class's clean-up.
  seasonSubscriptions_.Clear();
}

void UIFeedbackScreenSeasonChallenge::Init() {
  UIFeedbackScreen::Init();
  const SeasonChallengeData* season = SeasonChallengeController::GetActiveSeasonChallenge();
  // Emptied first, so that without a season HandleOnCallToAction finds none and opens no register
  // dialog. The season is copied, not pointed to, because that handler reads it long after this
  // call has returned.
  activeSeasonChallengeData.reset();
  if (season) activeSeasonChallengeData = *season;
  if (!season) {
    // The season may have ended since the dialog was requested; it is then closed instead of being
    // shown without content.
    if (auto* feedback = UI::UIFeedbackController::Instance)
      feedback->CloseFeedbackScreenRemotely(FeedbackScreenType::SeasonChallengeProgress);
    return;
  }
  const bool participating = SeasonChallengeController::IsParticipatingInMonthlyChallenge();
  if (page1Go) page1Go->SetActive(!participating);
  if (page2Go) page2Go->SetActive(participating);
  // The notice, task tiles and join button matter just before joining, so a participant's dialog
  // is finished here.
  if (participating) return;

  if (legalNoticeText) {
    // The button's own label is inserted into the notice, so the two agree in each language.
    std::string notice = Scripts::Helpers::GetLocalizedString("SeasonChallenge.Join.Desc");
    ReplaceAll(notice, "[ButtonText]",
               Scripts::Helpers::GetLocalizedString("SeasonChallenge.Join.Button"));
    legalNoticeText->text = notice;
  }
  const auto* activities = ActivitiesController::Instance;
  static const std::vector<DailyTaskPtr> kNone;
  const std::vector<DailyTaskPtr>& tasks = activities ? activities->GetMonthlyTasksList() : kNone;
  for (size_t i = 0; i < monthlyTaskEntries.size(); ++i) {
    UIDailyTaskEntry* entry = monthlyTaskEntries[i];
    if (!entry) continue;
    // With four tiles and two tasks, tiles 0 and 1 are filled and tiles 2 and 3 are hidden, which
    // also clears away tiles left from a longer list.
    const bool shown = i < tasks.size();
    entry->GetGameObject().SetActive(shown);
    if (shown) entry->Init(tasks[i]);
  }
  // One open monthly task is enough to lock the button; the update event runs Init again, which
  // unlocks it when none is left. Without an ActivitiesController the button stays usable.
  if (joinButton) joinButton->interactable = !(activities && activities->IsAnyMonthlyTaskOpen());
}

void UIFeedbackScreenSeasonChallenge::HandleOnMonthlyTasksUpdated() {
  // An update that arrives while this dialog is not showing can be dropped, because Init reads the
  // task list afresh when it next runs.
  if (IsProgressDialogOpen() && currentFeedbackScreenData) Init();
}

// Other task types leave the dialog open. For a video that matters: UIDailyTasksManager reads the
// open dialog's type to choose the ad source.
void UIFeedbackScreenSeasonChallenge::HandleOnDailyTaskSelected(const DailyTask& task) {
  // The task list opens the friends screen for the same tap.
  if (IsProgressDialogOpen() && task.Type == DailyTaskType::Invite) {
    if (auto* feedback = UI::UIFeedbackController::Instance)
      feedback->CloseFeedbackScreenRemotely(FeedbackScreenType::SeasonChallengeProgress);
  }
}

void UIFeedbackScreenSeasonChallenge::HandleOnCallToAction(const UI::FeedbackScreenDataPtr& data) {
  if (!data) return;
  auto* feedback = UI::UIFeedbackController::Instance;
  if (data->Type == FeedbackScreenType::SeasonChallengeProgress) {
    // Without the season copied by Init there is no name for the title, so the first step ends
    // here.
    if (!feedback || !activeSeasonChallengeData) return;
    const UI::FeedbackScreenDataPtr record =
        feedback->GetFeedbackScreenData(FeedbackScreenType::SeasonChallengeRegister);
    if (!record) return;
    // The title is translated and filled in before it goes into the record, since the marker needs
    // the season's own translated name. For a season called "Space", "Join [CategoryId]" becomes
    // "Join Space".
    std::string title = Scripts::Helpers::GetLocalizedString("Popup.SeasonChallenge.Join.Title");
    ReplaceAll(title, "[CategoryId]",
               Scripts::Helpers::GetLocalizedString(activeSeasonChallengeData->TitleLocaKey));
    record->TitleKey = UI::LocalizedString(title);
    feedback->OpenFeedbackScreen(record);
  } else if (data->Type == FeedbackScreenType::SeasonChallengeRegister) {
    if (auto* channel = Scripts::Server::ActivitiesServerCommunicationController::Instance)
      channel->SendSeasonChallengeRegistration();
    if (auto* analytics = Scripts::AnalyticsController::Instance) {
      // The event carries the season's quiz category id, or an empty string when no season is
      // held.
      analytics->LogEvent("SeasonChallenge", "Registration",
                          activeSeasonChallengeData ? activeSeasonChallengeData->QuizCategoryId
                                                    : std::string());
    }
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
