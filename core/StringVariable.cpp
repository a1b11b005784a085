/*
 * Hands out shared texts from one registry keyed by name: the first request for a name creates the
 * object and later requests get that same object.
 */
#include "core/StringVariable.h"

#include <map>
#include <memory>

#include "engine/Statics.h"

namespace ScriptableObjects::Variables {

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can call
// GetShared in whatever order they run.
std::map<std::string, std::unique_ptr<StringVariable>>& SharedObjects() {
  static std::map<std::string, std::unique_ptr<StringVariable>> objects;
  return objects;
}

// Clearing destroys the objects, so a reference obtained from GetShared must not be used after it.
[[maybe_unused]] const bool registered = engine::Statics::Register([] { SharedObjects().clear(); });

}  // namespace

StringVariable& StringVariable::GetShared(const std::string& name) {
  auto& objects = SharedObjects();
  auto it = objects.find(name);
  if (it == objects.end()) it = objects.emplace(name, std::make_unique<StringVariable>(name)).first;
  return *it->second;
}

}  // namespace ScriptableObjects::Variables
