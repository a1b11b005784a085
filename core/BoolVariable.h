// A shared named flag (energy-save mode, coin boost): one object per name for the whole run,
// referenced by any number of components. SetValue stores the flag in the preference store
// under the object's name and tells the listeners.
#pragma once

#include <string>

#include "engine/Event.h"

namespace ScriptableObjects::Variables {

class BoolVariable {
 public:
  explicit BoolVariable(std::string name, bool initialValue = false);
  BoolVariable(const BoolVariable&) = delete;
  BoolVariable& operator=(const BoolVariable&) = delete;

  // The run's one object of this name, made with initialValue on first use. Objects live until
  // the app's static state is reset; components hold plain pointers to them.
  static BoolVariable& GetShared(const std::string& name, bool initialValue = false);

  const std::string& Name() const { return name_; }

  bool Value = false;
  engine::Event<bool> OnValueChanged;

  // Value := isTrue, stored under the name, then OnValueChanged(Value); also for an unchanged
  // value.
  void SetValue(bool isTrue);
  bool IsTrue() const { return Value; }
  // Stores Value under varName (the object's name when null) and logs it.
  void Save(const char* varName = nullptr) const;
  // Value := the stored flag under varName (or the name), defaultValue when absent; logs it and
  // raises OnValueChanged.
  void Load(const char* varName, bool defaultValue);
  // "True" or "False".
  std::string ToString() const;

 private:
  std::string name_;
};

}  // namespace ScriptableObjects::Variables
