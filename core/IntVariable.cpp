/*
 * Keeps one table of named integers for the whole process, creates an entry on first request and
 * raises an event after changes made through the methods. Writing Value directly raises nothing.
 * The callback registered with the statics empties the table and destroys its objects, so a
 * reference from GetShared must not be kept beyond that.
 */
#include "core/IntVariable.h"

#include <map>
#include <memory>

#include "engine/Statics.h"

namespace ScriptableObjects::Variables {

namespace {

std::map<std::string, std::unique_ptr<IntVariable>>& SharedObjects() {
  static std::map<std::string, std::unique_ptr<IntVariable>> objects;
  return objects;
}

[[maybe_unused]] const bool registered = engine::Statics::Register([] { SharedObjects().clear(); });

}  // namespace

IntVariable::IntVariable(std::string name, int32_t initialValue)
    : Value(initialValue), name_(std::move(name)) {}

IntVariable& IntVariable::GetShared(const std::string& name, int32_t initialValue) {
  auto& objects = SharedObjects();
  auto it = objects.find(name);
  // An existing object is returned as it stands: after GetShared("a", 5), GetShared("a", 9) still
  // finds 5 and ignores the 9.
  if (it == objects.end())
    it = objects.emplace(name, std::make_unique<IntVariable>(name, initialValue)).first;
  return *it->second;
}

void IntVariable::SetValue(int32_t value) {
  Value = value;
  OnValueChanged.Raise();
}

void IntVariable::SetValue(const IntVariable& value) {
  SetValue(value.Value);
}

void IntVariable::ApplyChange(int32_t amount) {
  if (amount == 0) return;
  // 32-bit wrap-around, as the game's integers do.
  Value = static_cast<int32_t>(static_cast<uint32_t>(Value) + static_cast<uint32_t>(amount));
  OnValueChanged.Raise();
}

void IntVariable::ApplyChange(const IntVariable* amount) {
  if (!amount) return;
  ApplyChange(amount->Value);
}

std::string IntVariable::ToString() const {
  return std::to_string(Value);
}

}  // namespace ScriptableObjects::Variables
