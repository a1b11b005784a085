// The one-off app-rating task: opens the rating dialog, whose call to action leads to the store's
// rating page.
#pragma once

#include "engine/Component.h"

namespace com::ondrel::Velmora::Scripts {

class AppRatingTask : public engine::Component {
 public:
  // Opens the AppRating dialog with the store named for this device.
  static void ShowAppRatingPopup();
};

}  // namespace com::ondrel::Velmora::Scripts
