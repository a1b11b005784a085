// Fills the server-driven home banners. For now it carries the event that start-up waits for
// after asking for the banners; the banner widgets come with the home screen.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::UI {

class DynamicBannerController : public engine::Component {
 public:
  static DynamicBannerController* Instance;

  // Raised when the banner answer has been applied (or found unusable).
  static engine::Event<> OnDynamicBannerLoadingFinished;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::UI
