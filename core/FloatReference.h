// A number a component takes either as its own constant or from a shared FloatVariable.
#pragma once

#include "core/FloatVariable.h"

namespace ScriptableObjects::Variables {

class FloatReference {
 public:
  FloatReference() = default;
  // Made from a number: that constant.
  FloatReference(float value) : ConstantValue(value) {}  // NOLINT(google-explicit-constructor)

  bool UseConstant = true;
  float ConstantValue = 0.0f;
  FloatVariable* Variable = nullptr;

  // The constant, or the variable's value (0 when the variable is missing).
  float Value() const { return UseConstant ? ConstantValue : (Variable ? Variable->Value : 0.0f); }
  operator float() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

}  // namespace ScriptableObjects::Variables
