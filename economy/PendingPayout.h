// A payout the backend has accepted and the player still waits for: when it was accepted and
// which option it was. Kept in the "PendingPayouts" list with the save game.
#pragma once

#include <cstdint>

#include "economy/RegionPayout.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

class PendingPayout {
 public:
  enum class State : int { Open = 0, Locked = 1, ReadyToDismiss = 2 };

  // Unix seconds on the app clock of the moment the success answer was handled.
  int64_t RequestDateTimeUnixTimeStamp = 0;
  Payout::PayoutData PayoutData;

  // The UTC date of the request's time stamp.
  platform::DateTime RequestDateTime() const;
  // ReadyToDismiss from the request time plus Balancing::PayoutLockDurationInMinutes on (the
  // boundary included), Locked before; asked anew each time.
  State GetState() const;
};

VELMORA_JSON_RECORD(PendingPayout, RequestDateTimeUnixTimeStamp, PayoutData)

}  // namespace com::ondrel::Velmora::Scripts
