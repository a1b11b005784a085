// The one-off task of liking the app's social page: opens its dialog, whose call to action opens
// the page in the browser and reports the task; an accepted report marks the page liked.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class FacebookLikeTask : public engine::Component {
 public:
  // Opens the FacebookLike dialog as authored.
  static void ShowFacebookLikePopup();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
