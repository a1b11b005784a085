// Parses a converter answer: the account block, then how many slots the server started or
// collected and how many it counts as converting.
#pragma once

#include <string_view>

#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

class CurrencyResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
