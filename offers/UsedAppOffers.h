// The memory of started app-install offers, in the order they were started.
#pragma once

#include <vector>

#include "offers/TrackedAppOffer.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

class UsedAppOffers {
 public:
  std::vector<TrackedAppOffer> AppOffers;
};

VELMORA_JSON_RECORD(UsedAppOffers, AppOffers)

}  // namespace com::ondrel::Velmora::Scripts
