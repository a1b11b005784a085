// The one-off app-rating task: opens the rating dialog, whose call to action opens the store's
// rating page and reports the task to the backend; an accepted report marks the app rated.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class AppRatingTask : public engine::Component {
 public:
  // Opens the AppRating dialog with the store named for this device.
  static void ShowAppRatingPopup();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
