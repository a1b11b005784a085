// One app-install offer the player started: its network, offer id, title and when the entry was
// made. Started offers stay hidden from the offer lists until they are old enough.
#pragma once

#include <cstdint>
#include <string>

#include "offers/AppOfTheDayData.h"
#include "offers/OfferwallEntry.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

class TrackedAppOffer {
 public:
  Offerwall::OfferwallEntry Type = Offerwall::OfferwallEntry::None;
  std::string OfferId;
  std::string Title;
  // Unix seconds on the app clock when the entry was made.
  int64_t UnixTimestamp = 0;

  platform::DateTime CreationDate() const;
};

VELMORA_JSON_RECORD(TrackedAppOffer, Type, OfferId, Title, UnixTimestamp)

}  // namespace com::ondrel::Velmora::Scripts
