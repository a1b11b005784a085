/*
 * Derives a pending payout's state from its stored time stamp and the current server time, so no
 * state is saved.
 */
#include "economy/PendingPayout.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"

namespace com::ondrel::Velmora::Scripts {

platform::DateTime PendingPayout::RequestDateTime() const {
  return Helpers::TimeFromUnixTimestamp(RequestDateTimeUnixTimeStamp);
}

PendingPayout::State PendingPayout::GetState() const {
  // The built-in lock time when no tuning values exist.
  const int lockMinutes = Balancing::Instance ? Balancing::Instance->PayoutLockDurationInMinutes : 7200;
  // At 7200 minutes the payout stays Locked for exactly 5 days.
  const platform::DateTime readyAt = RequestDateTime().AddMinutes(lockMinutes);
  return TimeController::CurrentServerUTCTime() >= readyAt ? State::ReadyToDismiss : State::Locked;
}

}  // namespace com::ondrel::Velmora::Scripts
