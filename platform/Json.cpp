/*
 * Parses outside text into JSON trees, reads typed members with a fallback, and words the reports
 * of the record mapper. Text passes the depth check before the parser sees it, and a failed parse
 * travels as a discarded value that is turned into null or an empty object before a caller gets
 * it. The typed getters go through Find, so a missing key, a null and a non-object parent end in
 * the same default.
 */
#include "platform/Json.h"

#include "engine/Log.h"
#include "platform/JsonRecord.h"

namespace platform {

// Brackets inside strings do not count, and a backslash skips the next character so that an
// escaped quote does not end the string. In {"a":"[["} the depth reaches 1; the 257th open bracket
// fails.
bool Json::DepthWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MaxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The text null also yields a null value, so only *ok tells it from a failed parse.
JsonValue Json::Parse(std::string_view text, bool* ok) {
  JsonValue parsed = ParseLimited<JsonValue>(text);
  const bool good = !parsed.is_discarded();
  if (ok) *ok = good;
  if (!good) return JsonValue();
  return parsed;  // moved out, never copied
}

JsonValue Json::ParseObject(std::string_view text) {
  JsonValue out;
  TryParseObject(text, out);
  return out;
}

bool Json::TryParseObject(std::string_view text, JsonValue& out) {
  JsonValue parsed = ParseLimited<JsonValue>(text);
  if (parsed.is_discarded() || !parsed.is_object()) {
    out = JsonValue::object();
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool Json::Has(const JsonValue& obj, std::string_view key) {
  return Find(obj, key) != nullptr;
}

// The pointer leads into obj, whose members sit in a vector: adding or erasing a member can leave
// it dangling.
const JsonValue* Json::Find(const JsonValue& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::string Json::GetString(const JsonValue& obj, std::string_view key, std::string def) {
  const JsonValue* v = Find(obj, key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

// With int, 3.9 gives 3, -3.9 gives -3 and 3000000000 gives 2147483647; the string "5" gives def.
int Json::GetInt(const JsonValue& obj, std::string_view key, int def) {
  const JsonValue* v = Find(obj, key);
  return v ? ToIntTruncated(*v, def) : def;
}

std::int64_t Json::GetInt64(const JsonValue& obj, std::string_view key, std::int64_t def) {
  const JsonValue* v = Find(obj, key);
  return v ? ToInt64Truncated(*v, def) : def;
}

bool Json::GetBool(const JsonValue& obj, std::string_view key, bool def) {
  const JsonValue* v = Find(obj, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

double Json::GetDouble(const JsonValue& obj, std::string_view key, double def) {
  const JsonValue* v = Find(obj, key);
  return v && v->is_number() ? v->get<double>() : def;
}

// Returns a copy of the whole subtree; Find reads it in place.
JsonValue Json::GetObject(const JsonValue& obj, std::string_view key, const JsonValue& def) {
  const JsonValue* v = Find(obj, key);
  return v && v->is_object() ? *v : def;
}

JsonValue Json::GetArray(const JsonValue& obj, std::string_view key, const JsonValue& def) {
  const JsonValue* v = Find(obj, key);
  return v && v->is_array() ? *v : def;
}

int Json::ToIntTruncated(const JsonValue& value, int def) {
  int out = def;
  return ToInteger(value, out) ? out : def;
}

std::int64_t Json::ToInt64Truncated(const JsonValue& value, std::int64_t def) {
  std::int64_t out = def;
  return ToInteger(value, out) ? out : def;
}

// The -1 asks for a single line, and false leaves non-ASCII characters as UTF-8 instead of
// escaping them.
std::string Json::Dump(const JsonValue& value) {
  return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string JsonMapResult::Summary() const {
  std::string out;
  for (const auto& line : Dropped) {
    if (!out.empty()) out += "; ";
    out += line;
  }
  return out;
}

void JsonMapResult::LogDropped(std::string_view tag) const {
  if (Ok()) return;
  engine::Log::Warning(std::string(tag) + " | Dropped JSON values: " + Summary());
}

namespace json_record_detail {

// Parents are linked from the leaf up, so the chain is collected first and then written in
// reverse. Key Rewards, index 2, key value gives "Rewards[2].value"; a null path is the root value
// itself.
std::string PathText(const Path* path) {
  if (!path) return "(value)";
  std::vector<const Path*> chain;
  for (const Path* p = path; p; p = p->Parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->IsIndex) {
      out += "[" + std::to_string((*it)->Index) + "]";
    } else {
      if (!out.empty()) out += ".";
      out += (*it)->Key;
    }
  }
  return out;
}

// The path is turned into text at once, because its links are locals of the running read.
void Drop(JsonMapResult& result, const Path* path, std::string_view expected,
          const JsonValue& got) {
  result.Dropped.push_back(PathText(path) + ": expected " + std::string(expected) + ", got " +
                           got.type_name());
}

}  // namespace json_record_detail

}  // namespace platform
