#include "offers/SeasonChallengeController.h"

#include "core/Balancing.h"
#include "core/TimeController.h"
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

[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { SeasonChallengeController::Instance = nullptr; });

constexpr const char* kTag = "SeasonChallengeController";

bool IsRowActive(const SeasonChallengeData& row, const platform::DateTime& now) {
  if (!row.IsAvailable || row.MonthNumber != now.Month()) return false;
  if (now.Day() < row.StartDayNumber) return false;
  if (row.EndDayNumber != -1 && row.EndDayNumber < now.Day()) return false;
  const auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  return catalogue && catalogue->GetQuizCategoryById(row.QuizCategoryId) != nullptr;
}

}  // namespace

void SeasonChallengeController::Awake() {
  Instance = this;
}

void SeasonChallengeController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool SeasonChallengeController::IsParticipatingInMonthlyChallenge() {
  return platform::PlayerPrefs::GetBool(IsParticipatingKey, false);
}

void SeasonChallengeController::SetIsParticipatingInMonthlyChallenge(bool isParticipating) {
  platform::PlayerPrefs::SetBool(IsParticipatingKey, isParticipating);
}

const SeasonChallengeData* SeasonChallengeController::GetActiveSeasonChallenge() {
  const Balancing* balancing = Balancing::Instance;
  if (!balancing || !balancing->IsSeasonChallangeEnabled || !balancing->IsPaymentEnabled())
    return nullptr;
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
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
  SetIsParticipatingInMonthlyChallenge(true);
  // A season that ended while the answer was under way keeps the flag but shows no dialog.
  const SeasonChallengeData* season = GetActiveSeasonChallenge();
  if (!season || !feedback) return;
  const UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::SeasonChallengeRegisterSuccess);
  if (!record) return;
  record->TitleKey = UI::LocalizedString(season->TitleLocaKey);
  feedback->OpenFeedbackScreen(record);
}

}  // namespace com::ondrel::Velmora::Offerwall
