#include "economy/EnergyController.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

EnergyController* EnergyController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { EnergyController::Instance = nullptr; });

int StandardEnergyCap() {
  return Balancing::Instance ? Balancing::Instance->EnergyCapStandard
                             : BalancingValues{}.EnergyCapStandard;
}
}  // namespace

void EnergyController::Awake() {
  Instance = this;
}

void EnergyController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EnergyController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["EnergyRefillStartTimeUtc"] = Helpers::UnixTimestampFromDateTime(EnergyRefillStartTimeUtc);
  save["Energy"] = CurrentEnergyAmount;
  save["EnergyCap"] = EnergyCap;
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void EnergyController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "EnergyController | Unreadable EnergySave; keeping the refill start and the cap");
    return;
  }
  const int start = platform::Json::GetInt(save, "EnergyRefillStartTimeUtc", -1);
  if (start >= 0) EnergyRefillStartTimeUtc = Helpers::TimeFromUnixTimestamp(start);
  EnergyCap = platform::Json::GetInt(save, "EnergyCap", StandardEnergyCap());
  // "Energy" is not read: the balance comes from the server.
}

}  // namespace com::ondrel::Velmora::Scripts
