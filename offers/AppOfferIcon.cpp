/*
 * Loads an offer's picture into an image, then judges the result by its pixel width and swaps in
 * the default icon when it is too small.
 */
#include "offers/AppOfferIcon.h"

#include "core/DownloadedSprite.h"
#include "core/Helpers.h"
#include "engine/Image.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

// A downloaded sprite is measured by its texture, any other by its own width.
int PictureWidth(const engine::SpritePtr& sprite) {
  if (const auto* downloaded = Scripts::DownloadedSprite::Of(sprite);
      downloaded && downloaded->texture) {
    return downloaded->texture->width;
  }
  return sprite ? sprite->width : 0;
}

}  // namespace

engine::SpritePtr AppOfferIcon::DefaultIcon() {
  return SpriteAtlasController::GetAtlasSprite(DefaultIconSpriteName);
}

bool AppOfferIcon::IsUsable(const engine::SpritePtr& sprite) {
  // The limit itself fails: 32 is refused, 33 passes.
  return sprite && PictureWidth(sprite) > MinimumIconWidth;
}

engine::Routine AppOfferIcon::Load(engine::Image* image, std::string url, engine::SpritePtr* icon) {
  const engine::SpritePtr defaultIcon = DefaultIcon();
  co_await Scripts::Helpers::LoadImage(image, url, defaultIcon);
  // Without an image nothing can be judged, so *icon gets the default.
  engine::SpritePtr shown = image ? image->sprite : nullptr;
  if (!IsUsable(shown)) {
    shown = defaultIcon;
    if (image) image->sprite = defaultIcon;
  }
  if (icon) *icon = shown;
}

}  // namespace com::ondrel::Velmora::Offerwall
