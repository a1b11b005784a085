#include "core/DownloadedSprite.h"

#include <unordered_set>
#include <utility>

namespace com::ondrel::Velmora::Scripts {

namespace {

// Sprites carry no type information of their own, so the live downloaded ones are known by
// address. Never destroyed: a sprite may outlive static destruction at exit. Main thread only.
std::unordered_set<const engine::Sprite*>& Live() {
  static auto* live = new std::unordered_set<const engine::Sprite*>();
  return *live;
}

}  // namespace

engine::SpritePtr DownloadedSprite::Make(std::string url, platform::DecodedImage image,
                                         engine::Vector2 pivot, float pixelsPerUnit) {
  auto* sprite = new DownloadedSprite();
  sprite->name = std::move(url);
  sprite->width = image.width;
  sprite->height = image.height;
  sprite->texture = std::make_shared<const platform::DecodedImage>(std::move(image));
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  Live().insert(sprite);
  return std::shared_ptr<const DownloadedSprite>(sprite, [](const DownloadedSprite* s) {
    Live().erase(s);
    delete s;
  });
}

const DownloadedSprite* DownloadedSprite::Of(const engine::SpritePtr& sprite) {
  if (!sprite || !Live().count(sprite.get())) return nullptr;
  return static_cast<const DownloadedSprite*>(sprite.get());
}

}  // namespace com::ondrel::Velmora::Scripts
