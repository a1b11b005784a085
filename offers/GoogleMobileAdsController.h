// The app's one display advert: creates the bottom banner view once when it wakes, hides it and
// requests its first advert; the quiz screen shows and hides BannerViewBottom directly.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "platform/BannerAdSdk.h"

namespace com::ondrel::Velmora::Offerwall {

class GoogleMobileAdsController : public engine::Component {
 public:
  static GoogleMobileAdsController* Instance;

  // Made when the component wakes and kept for the life of the process; null before.
  std::shared_ptr<platform::BannerAdSdk::BannerView> BannerViewBottom;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
