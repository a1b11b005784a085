// One slot of the converter machine: its position, the end of its running conversion and its
// state. State changes through SetState are announced class-wide; restoring never announces.
#pragma once

#include "engine/Event.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/TimeSpan.h"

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

  // Sets the end time and Converting; a slot already converting is left as it is.
  void StartConverting(platform::DateTime endTimeUtc);
  // Moves a converting slot's end time earlier, then runs the finish check.
  void BoostProgress(int minutesToSubtract);
  // Marks the slot Finshed once the app clock reaches its end time; without forced only a
  // converting slot is checked.
  void CheckFinished(bool forced);
  // The time until the end time on the app clock; zero once reached or while unset.
  platform::TimeSpan GetTimeLeft() const;

  // {"Id", "State", "endTimeUtcUnix" (decimal Unix seconds as text)}.
  platform::JsonValue Serialize() const;
  // Restores the state and end time; the id stays the slot's position. A missing or unknown
  // state number restores an idle slot.
  void Deserialize(const platform::JsonValue& slot);
};

}  // namespace com::ondrel::Velmora
