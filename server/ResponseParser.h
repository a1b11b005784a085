// Turns a backend answer text into a BaseResponseDataStruct: the envelope only (status, data or
// savetime, token, message). The feature parsers build on it. A text that is no JSON object
// yields status Failure with empty data and message; nothing here throws.
#pragma once

#include <string_view>

#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
