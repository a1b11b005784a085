// Turns a backend answer text into a BaseResponseDataStruct: the envelope only (status, data or
// savetime, token, message). The feature parsers build on it. A text that is no JSON object
// yields status Failure with empty data and message; nothing here throws.
#pragma once

#include <string_view>

#include "platform/Json.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

class ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);

  // True when the text is a well-formed answer envelope: a JSON object with a numeric "status".
  // Anything else is a failed request that must change no state.
  static bool IsWellFormedEnvelope(std::string_view responseText);

  // The answer's tree. One answer is read by every channel that listens for its request type,
  // so the last text's tree is kept and handed out again instead of parsing it once per reader.
  // False when the text is no JSON object (the tree is then an empty object).
  static bool ParseAnswer(std::string_view responseText, const platform::JsonValue*& tree);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
