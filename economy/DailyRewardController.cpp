#include "economy/DailyRewardController.h"

#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

DailyRewardController* DailyRewardController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] { DailyRewardController::Instance = nullptr; });
}  // namespace

void DailyRewardController::Awake() { Instance = this; }

void DailyRewardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DailyRewardController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["LastDailyRewardUtc"] = Helpers::UnixTimestampFromDateTime(LastDailyRewardUtc);
  save["LastDailyRewardLocalTime"] = Helpers::UnixTimestampFromDateTime(LastDailyRewardLocalTime);
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void DailyRewardController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning("DailyRewardController | Unreadable DailyRewardSave; keeping the claim dates");
    return;
  }
  const int64_t utc = platform::Json::GetInt64(save, "LastDailyRewardUtc", -1);
  if (utc != -1) LastDailyRewardUtc = Helpers::TimeFromUnixTimestamp(utc);
  const int64_t local = platform::Json::GetInt64(save, "LastDailyRewardLocalTime", -1);
  if (local != -1) LastDailyRewardLocalTime = Helpers::TimeFromUnixTimestamp(local);
}

}  // namespace com::ondrel::Velmora::Scripts
