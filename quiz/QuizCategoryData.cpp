#include "quiz/QuizCategoryData.h"

#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::QuizCategory {

using Scripts::Helpers;

engine::Event<QuizCategoryData&> QuizCategoryData::OnQuizCategoryDataChanged;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { QuizCategoryData::OnQuizCategoryDataChanged.Clear(); });
}  // namespace

void QuizCategoryData::UpdateState(State state) {
  CurrentState = state;
  OnQuizCategoryDataChanged.Raise(*this);
}

void QuizCategoryData::Save() const {
  platform::JsonValue record = platform::JsonValue::object();
  record["ID"] = ID;
  record["CooldownStartUtc"] = Helpers::UnixTimestampFromDateTime(CooldownStartUtc);
  record["CooldownStartLocal"] = Helpers::UnixTimestampFromDateTime(CooldownStartLocal);
  record["State"] = static_cast<int>(CurrentState);
  platform::PlayerPrefs::SetString(SaveKey(), platform::Json::Dump(record));
}

void QuizCategoryData::Load() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey());
  if (text.empty()) return;
  platform::JsonValue record;
  if (!platform::Json::TryParseObject(text, record)) {
    engine::Log::Warning("QuizCategoryData | Unreadable saved record of " + ID +
                         "; keeping its state");
    return;
  }
  const int64_t utc = platform::Json::GetInt64(record, "CooldownStartUtc", -1);
  if (utc != -1) CooldownStartUtc = Helpers::TimeFromUnixTimestamp(utc);
  const int64_t local = platform::Json::GetInt64(record, "CooldownStartLocal", -1);
  if (local != -1) CooldownStartLocal = Helpers::TimeFromUnixTimestamp(local);
  const int state = platform::Json::GetInt(record, "State", -1);
  if (state != -1) CurrentState = static_cast<State>(state);
  OnQuizCategoryDataChanged.Raise(*this);
}

}  // namespace com::ondrel::Velmora::QuizCategory
