// The other partner walls on the partner SDK stand-in: Tapjoy, ironSource and TapResearch start
// after start-up with the server's user id, and the survey wall shows only while the placement
// the SDK last reported ready has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "offers/IronSourceController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::PartnerSdk;
using Partner = platform::PartnerSdk::Partner;

// Checks when three partner wrappers start their SDKs and when they agree to show a wall. SetUp
// stores the partner settings first and then puts the game state and the wrappers on one object;
// the start-up event makes the wrappers load, taking the user id from the game state. Operations
// turns the SDK's record for one partner into short texts, so a test can compare the calls and
// their order at once. A started SDK does not yet mean a wall: availability is reported
// separately, and the tests play that part themselves.
class PartnerWallsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    platform::AppSettings::Set("ironSourceAppKey", "1a2b3c4d");
    platform::AppSettings::Set("tapResearchPlacementIdentifier", "placement-1");
    auto& root = SceneRef().CreateGameObject("Partners");
    state_ = &root.AddComponent<GameState>();
    tapjoy_ = &root.AddComponent<Quiz::TapjoyController>();
    ironSource_ = &root.AddComponent<Quiz::IronSourceController>();
    tapResearch_ = &root.AddComponent<Scripts::TapResearchController>();
  }

  static std::vector<std::string> Operations(Partner partner) {
    std::vector<std::string> operations;
    for (const auto& call : PartnerSdk::CallsTo(partner))
      operations.push_back(call.Operation + (call.Detail.empty() ? "" : " " + call.Detail));
    return operations;
  }

  GameState* state_ = nullptr;
  Quiz::TapjoyController* tapjoy_ = nullptr;
  Quiz::IronSourceController* ironSource_ = nullptr;
  Scripts::TapResearchController* tapResearch_ = nullptr;
};

TEST_F(PartnerWallsTest, StartUp_StartsEachSdkWithTheServerIdAndAnUnregisteredInstallAsMinus9999) {
  struct Case {
    int userId;
    const char* idText;
  };
  for (const Case& c : {Case{-9999, "-9999"}, Case{31, "31"}}) {
    SCOPED_TRACE(c.idText);
    // Empties the record but leaves the SDKs' state alone, so Tapjoy still counts as connected in
    // the second turn.
    PartnerSdk::ClearCalls();
    state_->UserIdFromServer = c.userId;
    // Also holds in the second turn, when ironSource has already been initialised: starting it
    // does not make a wall available.
    EXPECT_FALSE(Quiz::IronSourceController::IsIronSourceAvailable());
    AppStartController::OnAppStartFinished.Raise();
    const std::string id = c.idText;
    // The order matters here: consent and user id reach the SDK before it is initialised. The
    // record says only that an app key was set, not which.
    EXPECT_EQ(Operations(Partner::IronSource),
              (std::vector<std::string>{"SetConsent true", "SetUserId " + id,
                                        "Init appKey=set adUnits=OFFERWALL"}));
    EXPECT_EQ(
        Operations(Partner::TapResearch),
        (std::vector<std::string>{"Configure", "SetUserId " + id, "InitPlacement placement-1"}));
    EXPECT_EQ(PartnerSdk::UserId(Partner::Tapjoy), id);
  }
  // Tapjoy connects once; later loads only give it the id.
  std::vector<std::string> tapjoy = Operations(Partner::Tapjoy);
  // The connect took place in the turn with -9999 and was cleared from the record when the second
  // turn began, so just the new id is left.
  EXPECT_EQ(tapjoy, (std::vector<std::string>{"SetUserId 31"}));
  EXPECT_TRUE(Quiz::TapjoyController::IsTapjoyAvailable());
}

TEST_F(PartnerWallsTest, Load_BeforeStartUpHasFinishedStartsNoSdk) {
  // The load methods are called directly, without the event, so the check for finished start-up
  // has to sit in the methods themselves.
  tapjoy_->LoadTapjoy();
  ironSource_->LoadIronSource();
  tapResearch_->LoadTapResearch();
  EXPECT_TRUE(PartnerSdk::Calls().empty());
  EXPECT_FALSE(Quiz::TapjoyController::IsTapjoyAvailable());
}

TEST_F(PartnerWallsTest, IronSource_ShowsItsWallOnlyWhenTheSdkHasOne) {
  AppStartController::OnAppStartFinished.Raise();
  // Start-up alone is not enough; the wrapper refuses until the SDK reports an offerwall, and its
  // return value tells the caller which of the two happened.
  EXPECT_FALSE(ironSource_->ShowOfferwall());
  PartnerSdk::SetIronSourceOfferwallAvailable(true);
  EXPECT_TRUE(ironSource_->ShowOfferwall());
  EXPECT_EQ(Operations(Partner::IronSource).back(), "ShowOfferwall");
}

TEST_F(PartnerWallsTest, TapResearch_ShowsTheWallOfTheLastReadyPlacementUntilItIsDismissed) {
  // The counters are declared before the subscriptions whose callbacks refer to them, so they
  // outlive them.
  int available = 0, notAvailable = 0;
  auto a = Scripts::TapResearchController::OnTapResearchAvailable.Subscribe([&] { ++available; });
  auto n =
      Scripts::TapResearchController::OnTapResearchNotAvailable.Subscribe([&] { ++notAvailable; });
  EXPECT_FALSE(tapResearch_->ShowOfferwall());  // nothing reported yet
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_FALSE(tapResearch_->ShowOfferwall());

  PartnerSdk::ReportTapResearchPlacementReady(false);
  // A report of "not ready" is an answer too and raises its own event, so a listener need not wait
  // for a survey that will not come.
  EXPECT_EQ(notAvailable, 1);
  EXPECT_FALSE(tapResearch_->ShowOfferwall());

  PartnerSdk::ReportTapResearchPlacementReady(true);
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(tapResearch_->ShowOfferwall());
  EXPECT_EQ(Operations(Partner::TapResearch).back(), "ShowSurveyWall placement-1");

  // A dismissed wall asks for a fresh placement and shows nothing until that one is ready.
  PartnerSdk::DismissTapResearchSurveyWall();
  // The dismissal itself triggers this request; the test calls nothing on the wrapper in between.
  EXPECT_EQ(Operations(Partner::TapResearch).back(), "InitPlacement placement-1");
  EXPECT_FALSE(tapResearch_->ShowOfferwall());
  PartnerSdk::ReportTapResearchPlacementReady(true);
  EXPECT_TRUE(tapResearch_->ShowOfferwall());
}

}  // namespace
