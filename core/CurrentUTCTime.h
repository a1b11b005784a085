// The running value of the app clock, shared by the clock and its readers: the current UTC time
// and whether it came from the time server. A fresh object holds the unset date.
#pragma once

#include <memory>

#include "platform/DateTime.h"

namespace com::ondrel::Velmora {

class CurrentUTCTime {
 public:
  platform::DateTime time;
  bool isSet = false;
};

using CurrentUTCTimePtr = std::shared_ptr<CurrentUTCTime>;

}  // namespace com::ondrel::Velmora
