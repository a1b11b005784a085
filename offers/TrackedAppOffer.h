// One app-install offer the player started: its network, offer id, title and when the entry was
// made. Started offers stay hidden from the offer lists until they are old enough.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "offers/AppOfTheDayData.h"
#include "offers/OfferwallEntry.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

class TrackedAppOffer {
 public:
  // The stamp of an entry made while the app clock had no time yet; it is stamped once the
  // clock is set.
  static constexpr int64_t UnsetTimestamp = -1;
  // Shortest title word that identifies an app across networks.
  static constexpr size_t MinTitleWordLength = 5;

  Offerwall::OfferwallEntry Type = Offerwall::OfferwallEntry::None;
  std::string OfferId;
  std::string Title;
  // Unix seconds on the app clock when the entry was made.
  int64_t UnixTimestamp = 0;

  TrackedAppOffer() = default;
  TrackedAppOffer(const Offerwall::AppOfTheDayData& offer, int64_t unixTimestamp);

  platform::DateTime CreationDate() const;

  // The same-offer test: 0 for the same offer, -1 for anything else (also a missing one). The
  // same network compares offer ids exactly; different networks compare one title word.
  int CompareTo(const TrackedAppOffer* other) const;
  int CompareTo(const Offerwall::AppOfTheDayData* other) const;

  // A one-word title's word; else the first word of at least minLength characters; else the
  // first word. Words are split at every space, so doubled spaces give empty words.
  static std::string GetTitleWordToCompare(const std::vector<std::string>& words,
                                           size_t minLength);
  static std::vector<std::string> SplitTitle(std::string_view title);

 private:
  int Compare(Offerwall::OfferwallEntry type, const std::string& offerId,
              const std::string& title) const;
};

VELMORA_JSON_RECORD(TrackedAppOffer, Type, OfferId, Title, UnixTimestamp)

}  // namespace com::ondrel::Velmora::Scripts
