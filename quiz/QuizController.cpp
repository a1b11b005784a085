#include "quiz/QuizController.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Quiz {

using Scripts::Helpers;

QuizController* QuizController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { QuizController::Instance = nullptr; });
}  // namespace

void QuizController::Awake() {
  Instance = this;
}

void QuizController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void QuizController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["LastPlayedQuizOfTheDayUTC"] = Helpers::UnixTimestampFromDateTime(lastPlayedQuizOfTheDayUTC);
  save["LastPlayedCategoryOfTheDayUTC"] =
      Helpers::UnixTimestampFromDateTime(lastPlayedCategoryOfTheDayUTC);
  platform::PlayerPrefs::SetString(LastPlayedKey, platform::Json::Dump(save));
}

void QuizController::LoadValues() {
  lastPlayedQuizOfTheDayUTC = TimeController::NullDateTime;
  lastPlayedCategoryOfTheDayUTC = TimeController::NullDateTime;
  const std::string text = platform::PlayerPrefs::GetString(LastPlayedKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "QuizController | Unreadable LastPlayed; the special quizzes count as never played");
    return;
  }
  const int64_t quizOfTheDay = platform::Json::GetInt64(save, "LastPlayedQuizOfTheDayUTC", -1);
  if (quizOfTheDay != -1) lastPlayedQuizOfTheDayUTC = Helpers::TimeFromUnixTimestamp(quizOfTheDay);
  const int64_t categoryOfTheDay =
      platform::Json::GetInt64(save, "LastPlayedCategoryOfTheDayUTC", -1);
  if (categoryOfTheDay != -1)
    lastPlayedCategoryOfTheDayUTC = Helpers::TimeFromUnixTimestamp(categoryOfTheDay);
}

}  // namespace com::ondrel::Velmora::Quiz
