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

// A payout request whose answer never came: the server may have booked it or not. The option
// stays held until an answer carrying the server's diamonds tells which; a drop of at least the
// price from the diamonds held when the answer was lost means it was booked.
struct CheckedPayout {
  Payout::PayoutData PayoutData;
  int DiamondsBefore = 0;
  int Price = 0;
};

VELMORA_JSON_RECORD(CheckedPayout, PayoutData, DiamondsBefore, Price)

}  // namespace com::ondrel::Velmora::Scripts
