/*
 * Writes to the value pass through Clamp and are compared after clamping, so with a range of 0 to
 * 1 and a value of 1, setting 5 raises nothing.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <utility>

namespace engine {

float Slider::Clamp(float value) const { return std::clamp(value, minValue_, maxValue_); }

void Slider::SetValue(float value) {
  float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

void Slider::SetRange(float minValue, float maxValue) {
  // std::clamp requires the lower bound not to exceed the upper one.
  if (maxValue < minValue) std::swap(minValue, maxValue);
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
}

}  // namespace engine
