/*
 * Reads its three references anew on each update and sets the fill to their ratio, for example
 * 0.25 for 5 between 0 and 20.
 */
#include "core/ImageFillSetter.h"

#include <algorithm>

#include "engine/Image.h"

namespace ScriptableObjects::Variables {

float ImageFillSetter::Fraction(float value, float min, float max) {
  if (max == min) return 0.0f;
  return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

void ImageFillSetter::Update() {
  if (Image) Image->fillAmount = Fraction(Variable.Value(), Min.Value(), Max.Value());
}

}  // namespace ScriptableObjects::Variables
