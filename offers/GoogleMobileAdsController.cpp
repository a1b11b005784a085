/*
 * Publishes the component through Instance while it lives and prepares its banner in Awake, in the
 * order create, hide, load, so that an advert arriving later stays out of sight until other code
 * shows the view.
 */
#include "offers/GoogleMobileAdsController.h"

#include "engine/Statics.h"
#include "platform/AppSettings.h"

namespace com::ondrel::Velmora::Offerwall {

using platform::BannerAdSdk;

GoogleMobileAdsController* GoogleMobileAdsController::Instance = nullptr;

namespace {
const bool registered =
    engine::Statics::Register([] { GoogleMobileAdsController::Instance = nullptr; });
}  // namespace

void GoogleMobileAdsController::Awake() {
  Instance = this;
  BannerViewBottom = std::make_shared<BannerAdSdk::BannerView>(
      platform::AppSettings::GetString("bannerAdUnitId"), BannerAdSdk::AdSize::MediumRectangle(),
      BannerAdSdk::AdPosition::Bottom);
  BannerViewBottom->Hide();
  BannerViewBottom->LoadAd(BannerAdSdk::AdRequestBuilder().AddKeyword("game").Build());
}

void GoogleMobileAdsController::OnDestroy() {
  // Another component may have taken Instance over by now, so only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::Offerwall
