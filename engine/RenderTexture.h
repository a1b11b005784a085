// A picture that a video player draws into and a raw image shows: a run-time sprite of a given
// size with a depth buffer of some bits. Nothing is drawn here; it records the target's shape.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

struct RenderTexture : Sprite {
  RenderTexture(int width, int height, int depth) : depth(depth) {
    name = "RenderTexture " + std::to_string(width) + "x" + std::to_string(height);
    this->width = width;
    this->height = height;
  }

  int depth = 0;  // bits of the depth buffer
};

}  // namespace engine
