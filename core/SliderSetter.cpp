/*
 * Polls the variable on each Update instead of listening for changes, so a slider moved by hand is
 * set back on the next one.
 */
#include "core/SliderSetter.h"

#include "core/FloatVariable.h"
#include "engine/Slider.h"

namespace ScriptableObjects::Variables {

void SliderSetter::Update() {
  if (Slider && Variable) Slider->SetValue(Variable->Value);
}

}  // namespace ScriptableObjects::Variables
