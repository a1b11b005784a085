// A picture drawn from a texture rather than an atlas sprite (video frames, downloaded pictures).
#pragma once

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class RawImage : public Graphic {
 public:
  SpritePtr texture;
};

}  // namespace engine
