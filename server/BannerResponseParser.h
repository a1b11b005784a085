// Parses a home-banner answer: the account block, then the top and action banner lists into a
// new banner block shared by every copy of the answer.
#pragma once

#include <string_view>

#include "platform/Json.h"
#include "server/ResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

class BannerResponseParser : public ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
  // One banner entry; none (with a log line) when it lacks "id", "slot", "action", "file" or
  // the file's "name" or "url".
  static BannerStructPtr ParseBanner(const platform::JsonValue& entry);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
