// One slot of the converter machine: its position, the end of its running conversion and its
// state. State changes through SetState are announced class-wide; restoring never announces.
#pragma once

#include "engine/Event.h"
#include "platform/DateTime.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora {

class ConverterSlot {
 public:
  // Stored as numbers; the misspelt Finshed is the stored name.
  enum class SlotState : int { Locked = 0, Idle = 1, Converting = 2, Finshed = 3, Active = 4 };

  ConverterSlot() = default;
  ConverterSlot(int id, SlotState state) : Id(id), State(state) {}

  int Id = 0;
  platform::DateTime EndTimeUtc;
  SlotState State = SlotState::Locked;

  static engine::Event<int, SlotState> OnSlotStateChanged;

  // Sets the state and raises OnSlotStateChanged, also for an unchanged state.
  void SetState(SlotState newState);
  // Clears the end time and sets Idle without an event.
  void Idle();

  // {"Id", "State", "endTimeUtcUnix" (decimal Unix seconds as text)}.
  platform::JsonValue Serialize() const;
  void Deserialize(const platform::JsonValue& slot);
};

}  // namespace com::ondrel::Velmora
