// A shared named whole number (coin-bar maximum, converter figures, the opponent's scores) with a
// change event that fires on every set; not stored.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace ScriptableObjects::Variables {

class IntVariable {
 public:
  explicit IntVariable(std::string name, int32_t initialValue = 0);
  IntVariable(const IntVariable&) = delete;
  IntVariable& operator=(const IntVariable&) = delete;

  // The run's one object of this name, made with initialValue on first use.
  static IntVariable& GetShared(const std::string& name, int32_t initialValue = 0);

  const std::string& Name() const { return name_; }

  int32_t Value = 0;
  // Listeners read Value.
  engine::Event<> OnValueChanged;

  // Sets Value and always raises OnValueChanged, also when nothing changed.
  void SetValue(int32_t value);
  void SetValue(const IntVariable& value);
  // Adds amount (wrapping at 32 bits) and raises OnValueChanged; nothing for 0 or null.
  void ApplyChange(int32_t amount);
  void ApplyChange(const IntVariable* amount);
  std::string ToString() const;

 private:
  std::string name_;
};

}  // namespace ScriptableObjects::Variables
