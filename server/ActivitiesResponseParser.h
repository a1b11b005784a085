// Parses an activities answer: the account block, then the daily and monthly tasks, the monthly
// challenge participation, each category's daily progress and the cooldown reset time.
#pragma once

#include <string_view>

#include "server/ResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ActivitiesResponseParser : public ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
