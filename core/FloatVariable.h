// A shared named number that screen and sound adapters read every frame; no event, not stored.
#pragma once

#include <string>

namespace ScriptableObjects::Variables {

class FloatVariable {
 public:
  explicit FloatVariable(std::string name, float initialValue = 0.0f);
  FloatVariable(const FloatVariable&) = delete;
  FloatVariable& operator=(const FloatVariable&) = delete;

  static FloatVariable& GetShared(const std::string& name, float initialValue = 0.0f);

  const std::string& Name() const { return name_; }

  float Value = 0.0f;

  void SetValue(float value) { Value = value; }
  void SetValue(const FloatVariable& value) { Value = value.Value; }
  // Adds amount, also 0.
  void ApplyChange(float amount) { Value += amount; }
  void ApplyChange(const FloatVariable& amount) { Value += amount.Value; }
  // Value in the formatting culture's default number form.
  std::string ToString() const;

 private:
  std::string name_;
};

}  // namespace ScriptableObjects::Variables
