// Parses a quiz finish or abort answer: the account block, then the energy regeneration, the
// reward type, the quiz and daily-task coins and the kind of quiz answered.
#pragma once

#include <string_view>

#include "server/ResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

class QuizResponseParser : public ResponseParser {
 public:
  static BaseResponseDataStruct ParseServerResponse(std::string_view responseText);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
