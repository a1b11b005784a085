// The diamond card shown on the converter screen: its state and the boosts of the current run,
// kept under "MyActiveDiamondCardState". The followed slot is not stored.
#pragma once

#include <memory>
#include <string_view>

#include "economy/ConverterSlot.h"
#include "economy/DiamondCardState.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora {

class ActiveDiamondCardState {
 public:
  static constexpr const char* SaveKey = "MyActiveDiamondCardState";

  DiamondCardState::State State = DiamondCardState::State::Idle;
  int BoostCount = 0;
  // The slot whose progress the card follows; chosen by the converter on first use.
  ConverterSlot* Slot = nullptr;
  // The active card level: the highest robo upgrade owned, 0 to 3.
  int Level() const;

  // {"State", "BoostCount"}.
  platform::JsonValue Serialize() const;
  // A new record from a JSON text; fields that are missing keep Idle and 0.
  static std::shared_ptr<ActiveDiamondCardState> Parse(std::string_view jsonCardStateStr);
  // Writes the record to "MyActiveDiamondCardState" (no flush).
  void Save() const;
};

}  // namespace com::ondrel::Velmora
