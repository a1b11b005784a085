// Parses a backend answer's envelope and its account block: the "user" object with its
// balances, the purchased categories, the category purchase result and the account-level
// figures. Every feature parser runs it first.
#pragma once

#include <string_view>

#include "server/ResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

class UserResponseParser : public ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
