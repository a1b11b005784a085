/*
 * Splits a backend answer into status, token, payload and message, and keeps the most recent text
 * with its parsed tree in one shared static slot. ParseAnswer fills that slot and the other two
 * methods go through it, so checking an answer's envelope and then reading the same text costs one
 * parse. The returned struct holds copies and does not depend on the slot afterwards.
 */
#include "server/ResponseParser.h"

#include <string>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "server/LogRedaction.h"
#include "server/ResponseFieldReader.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::JsonValue;

namespace {

constexpr const char* kTag = "ResponseParser";

// The object under key, or an empty object when it is missing; another kind of value is
// replaced by an empty object, with a log line.
JsonValue ObjectOrEmpty(const JsonValue& answer, std::string_view key) {
  const JsonValue* value = ResponseFieldReader::Find(answer, key);
  if (!value) return JsonValue::object();
  if (value->is_object()) return *value;
  ResponseFieldReader::LogUnexpected(kTag, key, "an object", *value);
  return JsonValue::object();
}

struct LastAnswer {
  bool valid = false;
  bool isObject = false;
  std::string text;
  JsonValue tree = JsonValue::object();
};

LastAnswer& Last() {
  static LastAnswer last;
  return last;
}

const bool registered = engine::Statics::Register([] { Last() = LastAnswer{}; });

}  // namespace

bool ResponseParser::ParseAnswer(std::string_view responseText, const JsonValue*& tree) {
  (void)registered;
  LastAnswer& last = Last();
  if (!last.valid || last.text != responseText) {
    // The slot is marked invalid while text and tree may disagree. If copying or parsing were to
    // throw, the next call would parse again instead of handing out the old tree for the new text.
    last.valid = false;
    last.text.assign(responseText);
    last.isObject = platform::Json::TryParseObject(responseText, last.tree);
    last.valid = true;
  }
  // The pointer leads into the shared slot: the next call with a different text overwrites the
  // tree, so a caller must copy what it wants to keep.
  tree = &last.tree;
  return last.isObject;
}

bool ResponseParser::IsWellFormedEnvelope(std::string_view responseText) {
  const JsonValue* tree = nullptr;
  if (!ParseAnswer(responseText, tree)) return false;
  // The status has to be a JSON number: {"status":"1"} is refused, and so is a null.
  const JsonValue* status = platform::Json::Find(*tree, "status");
  return status && status->is_number();
}

BaseResponseDataStruct ResponseParser::ParseServerResponse(std::string_view responseText) {
  BaseResponseDataStruct response;
  const JsonValue* tree = nullptr;
  const bool isObject = ParseAnswer(responseText, tree);
  const JsonValue& answer = *tree;
  if (!isObject && !responseText.empty()) {
    engine::Log::Warning(std::string(kTag) + " | Answer is no JSON object (" +
                         std::to_string(responseText.size()) + " bytes)");
  }

  int status = static_cast<int>(ServerResponseStatusCode::Failure);
  ResponseFieldReader::ReadInt(answer, "status", status, kTag);
  response.Status = static_cast<ServerResponseStatusCode>(status);

  if (const JsonValue* user = ResponseFieldReader::Find(answer, "user")) {
    std::string text;
    if (!ResponseFieldReader::ToText(*user, text)) text = LogRedaction::DumpRedacted(*user);
    engine::Log::Debug("userID: " + text);
  }

  ResponseFieldReader::ReadText(answer, "token", response.Token, kTag);

  response.JsonData = ObjectOrEmpty(answer, "data");
  // A savetime that is present and not null takes the place of data even when it is no object; the
  // payload is then empty and does not fall back to data.
  if (ResponseFieldReader::Has(answer, "savetime"))
    response.JsonData = ObjectOrEmpty(answer, "savetime");

  // The message is only ever shown as JSON text, so any kind of value is kept.
  const JsonValue* message = ResponseFieldReader::Find(answer, "message");
  response.Message = message ? *message : JsonValue::object();
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
