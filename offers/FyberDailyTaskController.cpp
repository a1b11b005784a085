#include "offers/FyberDailyTaskController.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

FyberDailyTaskController* FyberDailyTaskController::Instance = nullptr;
engine::Event<const FyberDailyTask&> FyberDailyTaskController::OnFyberDailyTaskStateChanged;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  FyberDailyTaskController::Instance = nullptr;
  FyberDailyTaskController::OnFyberDailyTaskStateChanged.Clear();
});
}  // namespace

void FyberDailyTaskController::Awake() {
  Instance = this;
}

void FyberDailyTaskController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FyberDailyTaskController::SaveValues() {
  platform::PlayerPrefs::SetString(
      SaveKey, fyberDailyTask_ ? platform::Json::Dump(fyberDailyTask_->ToJson()) : "");
}

void FyberDailyTaskController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue json;
  if (!platform::Json::TryParseObject(text, json)) {
    engine::Log::Warning(
        "FyberDailyTaskController | Unreadable FyberDailyTask; keeping the current task");
    return;
  }
  fyberDailyTask_ = FyberDailyTask::FromJson(json);
}

}  // namespace com::ondrel::Velmora::Scripts
