// Fills a picture by where a value lies between a minimum and a maximum, every frame.
#pragma once

#include "core/FloatReference.h"
#include "engine/Component.h"

namespace engine {
class Image;
}

namespace ScriptableObjects::Variables {

class ImageFillSetter : public engine::Component {
 public:
  FloatReference Variable;
  FloatReference Min;
  FloatReference Max;
  engine::Image* Image = nullptr;

  // (value - min) / (max - min) clamped to [0, 1]; 0 when min equals max.
  static float Fraction(float value, float min, float max);

 protected:
  void Update() override;
};

}  // namespace ScriptableObjects::Variables
