// A picture as the screen toolkit knows it: a name (a sprite of an atlas, or the address a
// downloaded picture came from) and its size in pixels. Widgets hold pictures by SpritePtr;
// none (nullptr) shows nothing.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct Sprite {
  std::string name;
  std::string atlas;  // the atlas it came from; empty for a picture made at run time
  int width = 0;
  int height = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, std::string atlas = {}, int width = 0, int height = 0) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(atlas), width, height});
}

}  // namespace engine
