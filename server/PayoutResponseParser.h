// Parses a payout answer: the account block, then whether the payout request was accepted.
#pragma once

#include <string_view>

#include "server/ResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

class PayoutResponseParser : public ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
