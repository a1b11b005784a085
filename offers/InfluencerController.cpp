#include "offers/InfluencerController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

InfluencerController* InfluencerController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { InfluencerController::Instance = nullptr; });
}  // namespace

void InfluencerController::Awake() {
  Instance = this;
}

void InfluencerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool InfluencerController::HasJoinedInfluencerQuizLottery(std::string_view categoryId) const {
  return std::find(joinedInfluencerLotteries.begin(), joinedInfluencerLotteries.end(),
                   categoryId) != joinedInfluencerLotteries.end();
}

void InfluencerController::RegisterInfluencerQuizLotteryJoined(const std::string& categoryId) {
  if (!HasJoinedInfluencerQuizLottery(categoryId)) joinedInfluencerLotteries.push_back(categoryId);
}

void InfluencerController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["joinedInfluencerLotteries"] = platform::ToJson(joinedInfluencerLotteries);
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void InfluencerController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "InfluencerController | Unreadable InfluencerSave; keeping the joined lotteries");
    return;
  }
  if (const auto* joined = platform::Json::Find(save, "joinedInfluencerLotteries");
      joined && !joined->is_null()) {
    platform::FromJson(*joined, joinedInfluencerLotteries).LogDropped("InfluencerController");
  }
}

}  // namespace com::ondrel::Velmora::Scripts
