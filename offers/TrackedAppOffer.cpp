#include "offers/TrackedAppOffer.h"

#include "core/Helpers.h"

namespace com::ondrel::Velmora::Scripts {

platform::DateTime TrackedAppOffer::CreationDate() const {
  return Helpers::TimeFromUnixTimestamp(UnixTimestamp);
}

}  // namespace com::ondrel::Velmora::Scripts
