/*
 * Runs one slot's countdown as an absolute end time compared with the server clock, so no
 * remaining time has to be counted down or stored. StartConverting sets the end, BoostProgress
 * pulls it closer and CheckFinished turns a reached end into a state change. SetState tells the
 * subscribers; Idle and Deserialize write the state directly and stay silent.
 */
#include "economy/ConverterSlot.h"

#include <charconv>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace com::ondrel::Velmora {

using Scripts::Helpers;

engine::Event<int, ConverterSlot::SlotState> ConverterSlot::OnSlotStateChanged;

namespace {
// Subscribers are dropped when the app's static state is reset, so no callback of an earlier run
// is called.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { ConverterSlot::OnSlotStateChanged.Clear(); });
}  // namespace

void ConverterSlot::SetState(SlotState newState) {
  State = newState;
  // Raised after State is written, so a subscriber that reads the slot sees the new state.
  OnSlotStateChanged.Raise(Id, newState);
}

void ConverterSlot::Idle() {
  EndTimeUtc = TimeController::NullDateTime;
  State = SlotState::Idle;
}

void ConverterSlot::StartConverting(platform::DateTime endTimeUtc) {
  if (State == SlotState::Converting) {
    engine::Log::Error("Unable to start converting, already converting!");
    return;
  }
  // The end time is set before the event, since subscribers compare end times to find the last
  // slot to finish.
  EndTimeUtc = endTimeUtc;
  SetState(SlotState::Converting);
}

void ConverterSlot::BoostProgress(int minutesToSubtract) {
  if (State != SlotState::Converting) {
    engine::Log::Error("Unable to boost, because not converting!");
    return;
  }
  if (EndTimeUtc == TimeController::NullDateTime) {
    engine::Log::Error("Unable to boost, because EndTimeUTC is not set!");
    return;
  }
  // With 10 minutes left, a boost of 30 puts the end 20 minutes into the past, and the check below
  // finishes the slot at once.
  EndTimeUtc = EndTimeUtc - platform::TimeSpan::FromMinutes(minutesToSubtract);
  CheckFinished(false);
}

void ConverterSlot::CheckFinished(bool forced) {
  // Forced lets a slot that is already Finshed raise its event again; an unset end time still
  // stops the check.
  if (!forced && State != SlotState::Converting) return;
  if (EndTimeUtc == TimeController::NullDateTime) return;
  if (GetTimeLeft().TotalSeconds() <= 0) SetState(SlotState::Finshed);
}

platform::TimeSpan ConverterSlot::GetTimeLeft() const {
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  if (now < EndTimeUtc) return EndTimeUtc - now;
  return TimeController::NullTimeSpan;
}

platform::JsonValue ConverterSlot::Serialize() const {
  platform::JsonValue slot = platform::JsonValue::object();
  slot["Id"] = Id;
  slot["State"] = static_cast<int>(State);
  slot["endTimeUtcUnix"] = std::to_string(Helpers::UnixTimestampFromDateTime(EndTimeUtc));
  return slot;
}

void ConverterSlot::Deserialize(const platform::JsonValue& slot) {
  // The slot keeps its position in the list as its id: a stored id that differs would make the
  // card and the look-ups by id point at another slot.
  const int state = platform::Json::GetInt(slot, "State", -1);
  // A missing number reads as -1 and falls in here, as does anything above Active; Idle also
  // clears the end time.
  if (state < 0 || state > static_cast<int>(SlotState::Active)) {
    Idle();
    return;
  }
  State = static_cast<SlotState>(state);
  const std::string endText = platform::Json::GetString(slot, "endTimeUtcUnix");
  if (endText.empty()) return;
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(endText.data(), endText.data() + endText.size(), seconds);
  // The whole text must be a number: "12x" stops the parser early and is refused, although the
  // state restored above stays.
  if (ec != std::errc() || end != endText.data() + endText.size()) {
    engine::Log::Warning("ConverterSlot | Unreadable end time '" + endText +
                         "'; keeping the slot's end time");
    return;
  }
  if (seconds <= 0 && State == SlotState::Converting) {
    engine::Log::Error("Something is wrong here!");
    // The slot then finishes at its next finish check.
    EndTimeUtc = TimeController::ServerTimeIsAvailable ? TimeController::CurrentServerUTCTime()
                                                       : platform::DateTime::UtcNow();
    return;
  }
  EndTimeUtc = Helpers::TimeFromUnixTimestamp(seconds);
}

}  // namespace com::ondrel::Velmora
