/*
 * Owns one number object per name in a map that the reset hook empties, and turns a number into
 * text with the culture's decimal separator.
 */
#include "core/FloatVariable.h"

#include <charconv>
#include <map>
#include <memory>

#include "engine/Statics.h"
#include "platform/Culture.h"

namespace ScriptableObjects::Variables {

namespace {

std::map<std::string, std::unique_ptr<FloatVariable>>& SharedObjects() {
  static std::map<std::string, std::unique_ptr<FloatVariable>> objects;
  return objects;
}

[[maybe_unused]] const bool registered = engine::Statics::Register([] { SharedObjects().clear(); });

}  // namespace

FloatVariable::FloatVariable(std::string name, float initialValue)
    : Value(initialValue), name_(std::move(name)) {}

FloatVariable& FloatVariable::GetShared(const std::string& name, float initialValue) {
  auto& objects = SharedObjects();
  auto it = objects.find(name);
  // A name that already exists keeps its current Value, and initialValue is ignored.
  if (it == objects.end())
    it = objects.emplace(name, std::make_unique<FloatVariable>(name, initialValue)).first;
  return *it->second;
}

std::string FloatVariable::ToString() const {
  // The runtime's default float text: the shortest round-trip digits, with the culture's
  // decimal separator.
  char digits[32];
  // to_chars ignores the locale and writes a point; the shortest form of a float fits well within
  // 32 characters, so the error code can be dropped.
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, Value);
  (void)ec;
  std::string text(digits, end);
  const std::string separator = platform::Culture::Current().DecimalSeparator();
  // With a comma as separator 0.5 becomes "0,5", while 2 has no point and stays "2".
  if (const size_t dot = text.find('.'); dot != std::string::npos && separator != ".")
    text.replace(dot, 1, separator);
  return text;
}

}  // namespace ScriptableObjects::Variables
