// A picture made at run time from downloaded bytes: the sprite the screen toolkit shows, plus
// the decoded pixels it was cut from and where its pivot sits, as the web-picture caches set.
#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "platform/ImageCodec.h"

namespace com::ondrel::Velmora::Scripts {

struct DownloadedSprite : engine::Sprite {
  std::shared_ptr<const platform::DecodedImage> texture;
  // Normalised: (0.5, 0.5) is the centre, (0, 0) the lower-left corner.
  engine::Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // A sprite named after the address it came from that covers the whole picture.
  static engine::SpritePtr Make(std::string url, platform::DecodedImage image,
                                engine::Vector2 pivot, float pixelsPerUnit);
  // The downloaded picture behind a sprite that Make made; nullptr for any other sprite.
  static const DownloadedSprite* Of(const engine::SpritePtr& sprite);
};

}  // namespace com::ondrel::Velmora::Scripts
