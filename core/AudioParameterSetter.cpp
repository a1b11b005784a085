/*
 * Turns the variable's place between the bounds into a mixer value; without a mixer or variable,
 * nothing is written.
 */
#include "core/AudioParameterSetter.h"

#include "core/ImageFillSetter.h"
#include "engine/AudioMixer.h"

namespace ScriptableObjects::Variables {

void AudioParameterSetter::Update() {
  if (!Mixer || !Variable) return;
  float t = ImageFillSetter::Fraction(Variable->Value, Min.Value(), Max.Value());
  Mixer->SetFloat(ParameterName, Curve ? Curve(t) : t);
}

}  // namespace ScriptableObjects::Variables
