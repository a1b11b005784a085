// A slider control: a value kept within [minValue, maxValue] that reports each change.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Slider : public Component {
 public:
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps to the range; reports only when the stored value changes.
  void SetValue(float value);
  // Clamps to the range without reporting.
  void SetValueWithoutNotify(float value);

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Sets the range (swapped when given backwards) and re-clamps the value, reporting a change.
  void SetRange(float minValue, float maxValue);

 private:
  float Clamp(float value) const;

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
};

}  // namespace engine
