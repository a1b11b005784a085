// Bottom banner advert: waking creates the medium-rectangle view at the bottom, hides it and
// requests one advert with the keyword "game", in that order; the quiz screen then shows and
// hides the same view.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "offers/GoogleMobileAdsController.h"
#include "platform/AppSettings.h"
#include "platform/BannerAdSdk.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::Offerwall::GoogleMobileAdsController;
using platform::BannerAdSdk;

// Wakes the banner controller on a bare game object and reads back what it did from two places:
// the SDK's static call log and the view the controller keeps in BannerViewBottom. AddComponent
// alone runs the set-up under test, so settings have to be in place before Wake() is called. The
// static Instance is expected to point to the component Wake() returns until its game object is
// destroyed.
class GoogleMobileAdsControllerTest : public testing_support::EngineTest {
 protected:
  GoogleMobileAdsController& Wake() {
    return SceneRef().CreateGameObject("GoogleMobileAds").AddComponent<GoogleMobileAdsController>();
  }
};

TEST_F(GoogleMobileAdsControllerTest, WakingCreatesHidesAndLoadsTheBottomBannerInThatOrder) {
  ASSERT_EQ(GoogleMobileAdsController::Instance, nullptr);
  auto& ads = Wake();
  EXPECT_EQ(GoogleMobileAdsController::Instance, &ads);
  const std::string unit = platform::AppSettings::GetString("bannerAdUnitId");
  EXPECT_TRUE(std::regex_match(unit, std::regex(R"(ca-app-pub-\d{16}/\d{10})"))) << unit;
  // The whole log is compared, so an extra call or a changed order fails as well as a missing one.
  EXPECT_EQ(BannerAdSdk::Calls(), (std::vector<std::string>{"Create " + unit + " 300x250 Bottom",
                                                            "Hide", "LoadAd game"}));

  ASSERT_TRUE(ads.BannerViewBottom);
  EXPECT_FALSE(ads.BannerViewBottom->IsShown());
  EXPECT_EQ(ads.BannerViewBottom->Position(), BannerAdSdk::AdPosition::Bottom);
  EXPECT_EQ(ads.BannerViewBottom->Size().Width, 300);
  EXPECT_EQ(ads.BannerViewBottom->Size().Height, 250);
  ASSERT_EQ(ads.BannerViewBottom->Requests().size(), 1u);
  EXPECT_EQ(ads.BannerViewBottom->Requests()[0].Keywords, std::vector<std::string>{"game"});
}

TEST_F(GoogleMobileAdsControllerTest, AdUnitIdComesFromTheSettings) {
  platform::AppSettings::Set("bannerAdUnitId", "ca-app-pub-1111222233334444/5555666677");
  auto& ads = Wake();
  EXPECT_EQ(ads.BannerViewBottom->AdUnitId(), "ca-app-pub-1111222233334444/5555666677");
}

TEST_F(GoogleMobileAdsControllerTest, ShowAndHideWorkOnTheOneViewWithoutNewRequests) {
  auto& ads = Wake();
  auto* view = GoogleMobileAdsController::Instance->BannerViewBottom.get();
  view->Show();
  EXPECT_TRUE(view->IsShown());
  view->Show();
  view->Hide();
  EXPECT_FALSE(view->IsShown());
  EXPECT_EQ(ads.BannerViewBottom.get(), view);
  EXPECT_EQ(view->Requests().size(), 1u);
  EXPECT_EQ(BannerAdSdk::Calls().back(), "Hide");
  // Waking logs Create, Hide and LoadAd, and this test adds Show, Show and Hide, which makes 6.
  // The second Show is logged although the view is already visible.
  EXPECT_EQ(BannerAdSdk::Calls().size(), 6u);
}

TEST_F(GoogleMobileAdsControllerTest, DestroyingTheControllerClearsTheInstance) {
  auto& ads = Wake();
  // The check follows one stepped frame, and the reference in ads must not be used once the object
  // is gone.
  engine::GameObject::Destroy(&ads.GetGameObject());
  Eng().StepFrames(1);
  EXPECT_EQ(GoogleMobileAdsController::Instance, nullptr);
}

}  // namespace
