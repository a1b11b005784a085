/*
 * Converts the card's record to and from the JSON text kept in the device's preferences, while its
 * level is read from the upgrade controller on each call and so is not part of the text.
 */
#include "economy/ActiveDiamondCardState.h"

#include "economy/UpgradeController.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora {

int ActiveDiamondCardState::Level() const {
  return Scripts::UpgradeController::GetHighestCardUpgradeLevel();
}

platform::JsonValue ActiveDiamondCardState::Serialize() const {
  platform::JsonValue record = platform::JsonValue::object();
  record["State"] = static_cast<int>(State);
  record["BoostCount"] = BoostCount;
  return record;
}

std::shared_ptr<ActiveDiamondCardState> ActiveDiamondCardState::Parse(
    std::string_view jsonCardStateStr) {
  // Slot stays null in a parsed record; the converter picks one the next time it hands the record
  // out.
  auto record = std::make_shared<ActiveDiamondCardState>();
  const platform::JsonValue json = platform::Json::ParseObject(jsonCardStateStr);
  record->State = static_cast<DiamondCardState::State>(platform::Json::GetInt(json, "State", 0));
  record->BoostCount = platform::Json::GetInt(json, "BoostCount", 0);
  return record;
}

void ActiveDiamondCardState::Save() const {
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(Serialize()));
}

}  // namespace com::ondrel::Velmora
