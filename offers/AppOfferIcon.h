// The icon of an app-install offer on a card or tile: the picture at the offer's icon address,
// or the default offer icon when that fails or is only a feed placeholder.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace com::ondrel::Velmora::Offerwall {

class AppOfferIcon {
 public:
  static constexpr const char* DefaultIconSpriteName = "Image_DefaultOffer_Icon";
  // Pictures this wide or narrower are placeholders; the default icon shows instead.
  static constexpr int MinimumIconWidth = 32;

  static engine::SpritePtr DefaultIcon();
  // The sprite an icon image ends up with: the loaded picture when it is wider than the
  // placeholder limit, else the default icon.
  static bool IsUsable(const engine::SpritePtr& sprite);
  // Loads the picture into image (the default icon meanwhile and after a failure), then puts
  // the default icon on it when the picture is no usable icon; *icon (when given) gets the
  // sprite shown. The image and icon must outlive the routine, which their owner runs.
  static engine::Routine Load(engine::Image* image, std::string url, engine::SpritePtr* icon);
};

}  // namespace com::ondrel::Velmora::Offerwall
