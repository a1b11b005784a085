// Home banner taps that lead to a partner wall: a Fyber banner asks the main partner for its coin
// offerwall, a TapResearch banner opens the survey wall when one is ready; without the wrapper a
// tap only logs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/FyberController.h"
#include "offers/TapResearchController.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/BannerStruct.h"
#include "tests/support/TestApp.h"
#include "ui/DynamicBanner.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using platform::PartnerSdk;
using Scripts::Server::BannerActionType;
using Scripts::Server::BannerStruct;
using Partner = platform::PartnerSdk::Partner;

// Taps a home banner and counts what reaches the partner SDK. View builds a banner by hand and
// initialises it with one action, Tap presses its button, and the two counters read the SDK's
// record of requests and calls. The test runs each case in a fresh engine, with or without the
// partner wrappers in the scene, so a banner can be tapped while nobody is there to open a wall.
// The log lines prove that the tap arrived even when no wall follows.
class PartnerBannerTapTest : public testing_support::EngineTest {
 protected:
  // One banner view showing a banner of the given action.
  DynamicBanner& View(BannerActionType action) {
    auto& object = UiBuilder::Panel(SceneRef().CreateGameObject("Home"), "Banner");
    object.AddComponent<engine::Button>();
    auto& view = object.AddComponent<DynamicBanner>();
    // The view's fields are filled in here one by one, and Init comes last so that it finds them
    // set.
    view.BannerImage = &UiBuilder::Panel(object, "Image").AddComponent<engine::RawImage>();
    view.TitleText = &UiBuilder::AddText(object, "Title");
    view.DescText = &UiBuilder::AddText(object, "Desc");
    auto& reward = UiBuilder::Panel(object, "Reward");
    view.RewardText = &UiBuilder::AddText(reward, "Text");
    view.RewardButton = &reward;
    BannerStruct banner;
    banner.Slot = 1;
    banner.Action = action;
    banner.FileData = {{"name", "b"}, {"url", ""}};
    EXPECT_TRUE(view.Init(banner));
    return view;
  }
  static void Tap(DynamicBanner& view) {
    // The tap goes through the button on the view's own object instead of calling the view, so the
    // link between button and banner action is tested too.
    view.GetGameObject().GetComponent<engine::Button>()->Tap();
  }
  // Each comparison adds 0 or 1, so requests for other formats or placements leave the count
  // unchanged.
  static size_t OfferwallRequests() {
    size_t n = 0;
    for (const auto& request : PartnerSdk::FyberRequests())
      n += request.Format == PartnerSdk::AdFormat::Offerwall && request.Placement == "Coins";
    return n;
  }
  static size_t SurveyWallsShown() {
    size_t n = 0;
    for (const auto& call : PartnerSdk::CallsTo(Partner::TapResearch))
      n += call.Operation == "ShowSurveyWall";
    return n;
  }
};

TEST_F(PartnerBannerTapTest, Tap_RoutesEachPartnerBannerToItsWall) {
  struct Case {
    BannerActionType action;
    const char* line;
    bool withWrappers;
    bool surveyReady;
    size_t offerwalls;
    size_t surveyWalls;
  };
  // The survey wall needs both the wrapper and a ready survey: the last two rows each take one of
  // them away and expect 0 walls.
  const Case cases[] = {
      {BannerActionType::Fyber, "Fyber", true, false, 1, 0},
      {BannerActionType::Fyber, "Fyber", false, false, 0, 0},
      {BannerActionType::TapResearch, "Tap Research", true, true, 0, 1},
      {BannerActionType::TapResearch, "Tap Research", true, false, 0, 0},
      {BannerActionType::TapResearch, "Tap Research", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.withWrappers ? " with wrappers" : " without") +
                 (c.surveyReady ? ", survey ready" : ""));
    // The old engine is destroyed before the new one is built, so the two never exist together.
    // The expected counts are absolute: the first case leaves one offerwall request and the second
    // expects none, so a case must not inherit the calls of the one before.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    platform::AppSettings::Set("tapResearchPlacementIdentifier", "placement-1");
    if (c.withWrappers) {
      auto& partners = SceneRef().CreateGameObject("Partners");
      partners.AddComponent<Quiz::FyberController>();
      partners.AddComponent<Scripts::TapResearchController>().LoadTapResearch();
    }
    // Reported after the wrapper has been added, so that it is there to hear it. In the last case
    // the survey is ready but no wrapper exists, and no wall opens.
    PartnerSdk::ReportTapResearchPlacementReady(c.surveyReady);
    DynamicBanner& view = View(c.action);

    // Cleared after all the building, so the counts of exactly 1 below cover the tap alone.
    engine::Log::ClearCaptured();
    Tap(view);
    EXPECT_EQ(engine::Log::Count("Action Banner clicked!"), 1u);
    EXPECT_EQ(engine::Log::Count(c.line), 1u);
    EXPECT_EQ(OfferwallRequests(), c.offerwalls);
    EXPECT_EQ(SurveyWallsShown(), c.surveyWalls);
  }
}

}  // namespace
