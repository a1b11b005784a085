/*
 * Parses one typed line into a JSON object, either a single Gift or OpenGameScreen key or the
 * literal object after the first brace, and passes it to the push service, then echoes it.
 */
#include "app/PushCommand.h"

#include <sstream>

#include "app/TerminalFrontEnd.h"
#include "platform/Json.h"
#include "platform/PushService.h"

namespace app {

bool HandlePushCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word != "push") return false;
  std::string kind;
  in >> kind;
  platform::JsonValue data = platform::JsonValue::object();
  if (kind == "gift" || kind == "screen") {
    std::string value;
    in >> value;
    data[kind == "gift" ? "Gift" : "OpenGameScreen"] = value;
  } else {
    // Cut from the whole line instead of read word by word, because JSON may hold spaces: {"Gift":
    // "a"} would split into two words.
    const size_t brace = line.find('{');
    platform::JsonValue parsed;
    if (brace == std::string::npos || !platform::Json::TryParseObject(line.substr(brace), parsed)) {
      FrontEndSay("(usage: push gift <id> | push screen <name> | push {json})");
      return true;
    }
    data = parsed;
  }
  platform::PushService::OpenNotification(data);
  FrontEndSay("(push opened: " + data.dump() + ")");
  return true;
}

}  // namespace app
