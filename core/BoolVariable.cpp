/*
 * Serves each flag from a map that owns one object per name until the reset hook empties it.
 * SetValue changes Value first, then writes the preference store and then raises the event, so
 * listeners run after both already hold the new flag. Load goes the other way, from store to Value
 * to listeners, and writes nothing back.
 */
#include "core/BoolVariable.h"

#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"

namespace ScriptableObjects::Variables {

namespace {

std::map<std::string, std::unique_ptr<BoolVariable>>& SharedObjects() {
  static std::map<std::string, std::unique_ptr<BoolVariable>> objects;
  return objects;
}

// Clearing destroys the objects, so a reference obtained from GetShared must not be used after the
// reset.
[[maybe_unused]] const bool registered = engine::Statics::Register([] { SharedObjects().clear(); });

}  // namespace

BoolVariable::BoolVariable(std::string name, bool initialValue)
    : Value(initialValue), name_(std::move(name)) {}

BoolVariable& BoolVariable::GetShared(const std::string& name, bool initialValue) {
  auto& objects = SharedObjects();
  auto it = objects.find(name);
  // initialValue counts only for a new name: asking with true for a flag that exists as false
  // returns it still false.
  if (it == objects.end())
    it = objects.emplace(name, std::make_unique<BoolVariable>(name, initialValue)).first;
  return *it->second;
}

void BoolVariable::SetValue(bool isTrue) {
  Value = isTrue;
  Save(nullptr);
  if (OnValueChanged.HasListeners()) OnValueChanged.Raise(Value);
}

void BoolVariable::Save(const char* varName) const {
  const std::string key = varName ? std::string(varName) : name_;
  platform::PlayerPrefs::SetBool(key, Value);
  engine::Log::Debug("Serialized BoolVariable as '" + key + "', value = " + ToString());
}

void BoolVariable::Load(const char* varName, bool defaultValue) {
  const std::string key = varName ? std::string(varName) : name_;
  Value = platform::PlayerPrefs::HasKey(key) ? platform::PlayerPrefs::GetBool(key, defaultValue)
                                             : defaultValue;
  engine::Log::Debug("De-Serialized BoolVariable as '" + key + "', value = " + ToString());
  OnValueChanged.Raise(Value);
}

std::string BoolVariable::ToString() const {
  return Value ? "True" : "False";
}

}  // namespace ScriptableObjects::Variables
