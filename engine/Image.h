// A picture on screen: a sprite (by name, from an atlas or downloaded), a tint and a fill amount.
#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  SpritePtr sprite;
  float fillAmount = 1;

  // The sprite's name, or the empty text without a sprite.
  std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
};

}  // namespace engine
