/*
 * Decides which season row runs on the current server date, and keeps in the preference store
 * whether the player takes part, for which month, and when the server last confirmed it. A
 * monthly-tasks event from ActivitiesController writes that stored state: the month if it changed,
 * then the flag, then the time. A successful join answer sets only the flag, then looks the season
 * up again to title its dialog. The event path needs an enabled component; lookup and join answer
 * are static and work without an instance.
 */
#include "offers/SeasonChallengeController.h"

#include <algorithm>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "offers/ActivitiesController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/ResponseFieldReader.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Offerwall {

SeasonChallengeController* SeasonChallengeController::Instance = nullptr;

namespace {

// The reset function handed over here drops the instance pointer, so no stale component is left
// behind. Nothing reads the constant itself, hence the attribute.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { SeasonChallengeController::Instance = nullptr; });

constexpr const char* kTag = "SeasonChallengeController";

// Both ends of the day range count: with days 5 to 20, day 20 is still active and day 21 is not.
// An end day of -1 leaves the range open until the month check fails. The year is not compared, so
// an unchanged row runs again in the same month of the next year.
bool IsRowActive(const SeasonChallengeData& row, const platform::DateTime& now) {
  if (!row.IsAvailable || row.MonthNumber != now.Month()) return false;
  if (now.Day() < row.StartDayNumber) return false;
  if (row.EndDayNumber != -1 && row.EndDayNumber < now.Day()) return false;
  // While there is no catalogue, no row is active, whatever its dates say.
  const auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  return catalogue && catalogue->GetQuizCategoryById(row.QuizCategoryId) != nullptr;
}

}  // namespace

void SeasonChallengeController::Awake() {
  Instance = this;
}

void SeasonChallengeController::OnEnable() {
  subscriptions_ += ActivitiesController::OnMonthlyTasksUpdated.Subscribe(
      [this](bool isParticipating) { HandleOnMonthlyTasksUpdated(isParticipating); });
}

// The handler captures this, so it must not stay subscribed once the component is disabled.
void SeasonChallengeController::OnDisable() { subscriptions_.Clear(); }

void SeasonChallengeController::OnDestroy() {
  // If another component has since taken over the pointer in Awake, destroying this one leaves it
  // alone.
  if (Instance == this) Instance = nullptr;
}

bool SeasonChallengeController::IsParticipatingInMonthlyChallenge() {
  return platform::PlayerPrefs::GetBool(IsParticipatingKey, false);
}

void SeasonChallengeController::SetIsParticipatingInMonthlyChallenge(bool isParticipating) {
  platform::PlayerPrefs::SetBool(IsParticipatingKey, isParticipating);
}

int SeasonChallengeController::CurrentSeasonChallengeMonth() {
  return platform::PlayerPrefs::GetInt(CurrentSeasonMonthKey, -1);
}

void SeasonChallengeController::SetCurrentSeasonChallengeMonth(int month) {
  platform::PlayerPrefs::SetInt(CurrentSeasonMonthKey, month);
}

platform::DateTime SeasonChallengeController::CurrentSeasonUpdateDateTimeUtc() {
  const int64_t seconds = platform::PlayerPrefs::GetInt64(CurrentSeasonUpdateKey, -1);
  // The -1 must be caught before conversion, or it would become a real time one second before the
  // Unix epoch.
  if (seconds == -1) return TimeController::NullDateTime;
  return Scripts::Helpers::TimeFromUnixTimestamp(seconds);
}

void SeasonChallengeController::SetCurrentSeasonUpdateDateTimeUtc(platform::DateTime dateTimeUtc) {
  platform::PlayerPrefs::SetInt64(CurrentSeasonUpdateKey,
                                  Scripts::Helpers::UnixTimestampFromDateTime(dateTimeUtc));
}

// Clamping keeps bad tuning values from forming an invalid date. Month 2 with end day 31 in a
// non-leap year gives last = 28, so the result is 28 February; -1 gives the same day.
platform::DateTime SeasonChallengeController::EndDateTime(const SeasonChallengeData& row) {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  const int month = std::clamp(row.MonthNumber, 1, 12);
  const int last = platform::DateTime::DaysInMonth(now.Year(), month);
  const int day = row.EndDayNumber == -1 ? last : std::clamp(row.EndDayNumber, 1, last);
  return platform::DateTime(now.Year(), month, day);
}

// The start is clamped to the end day, so it cannot fall after the end: start 25 with end 20 gives
// day 20.
platform::DateTime SeasonChallengeController::StartDateTime(const SeasonChallengeData& row) {
  const platform::DateTime end = EndDateTime(row);
  return platform::DateTime(end.Year(), end.Month(), std::clamp(row.StartDayNumber, 1, end.Day()));
}

void SeasonChallengeController::HandleOnMonthlyTasksUpdated(bool isParticipatingInMonthlyChallenge) {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  if (const SeasonChallengeData* season = GetActiveSeasonChallenge()) {
    const platform::DateTime updated = CurrentSeasonUpdateDateTimeUtc();
    const bool olderYear = updated == TimeController::NullDateTime || updated.Year() < now.Year();
    if (olderYear || CurrentSeasonChallengeMonth() != season->MonthNumber) {
      // A new season: the stored one is replaced before the server's flag is taken, so a
      // player who already joined this season is not shown the join page.
      SetCurrentSeasonChallengeMonth(season->MonthNumber);
    }
  }
  // Flag and time are stored even when no season is active; only the month above depends on one.
  SetIsParticipatingInMonthlyChallenge(isParticipatingInMonthlyChallenge);
  SetCurrentSeasonUpdateDateTimeUtc(now);
}

const SeasonChallengeData* SeasonChallengeController::GetActiveSeasonChallenge() {
  const Balancing* balancing = Balancing::Instance;
  if (!balancing || !balancing->IsSeasonChallangeEnabled || !balancing->IsPaymentEnabled())
    return nullptr;
  // Before the clock is set it still counts from 1 January of year 1, which is no season's day.
  if (!TimeController::IsClockSet()) return nullptr;
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  // Where rows overlap, their order in the tuning list decides. The result points into that list,
  // so look it up again rather than keep it.
  for (const SeasonChallengeData& row : balancing->SeasonChallenges) {
    if (IsRowActive(row, now)) return &row;
  }
  return nullptr;
}

void SeasonChallengeController::HandleOnSeasonChallengeRegistrationResponse(
    const Scripts::Server::BaseResponseDataStruct& responseData) {
  bool success = false;
  Scripts::Server::ResponseFieldReader::ReadBool(responseData.JsonData, "success", success, kTag);
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!success) {
    if (feedback) feedback->OpenFeedbackScreen(UI::FeedbackScreenType::ServerError);
    return;
  }
  // Stored before the dialog checks, so the join counts even when there is no feedback controller
  // to show it.
  SetIsParticipatingInMonthlyChallenge(true);
  // A season that ended while the answer was under way keeps the flag but shows no dialog.
  const SeasonChallengeData* season = GetActiveSeasonChallenge();
  if (!season || !feedback) return;
  const UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::SeasonChallengeRegisterSuccess);
  if (!record) return;
  // The title goes onto the record before it is opened. Opening by screen type, as the error
  // branch does, has no place for it.
  record->TitleKey = UI::LocalizedString(season->TitleLocaKey);
  feedback->OpenFeedbackScreen(record);
}

}  // namespace com::ondrel::Velmora::Offerwall
