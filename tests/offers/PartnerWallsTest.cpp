// The other partner walls on the partner SDK stand-in: Tapjoy, ironSource and TapResearch start
// after start-up with the server's user id, and the survey wall shows only while the placement
// the SDK last reported ready has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/UiBuilder.h"
#include "engine/Application.h"
#include "offers/AyeTStudiosController.h"
#include "offers/IronSourceController.h"
#include "offers/PollfishController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "offers/UIActionBannerAyeTStudios.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "tests/support/TestApp.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::PartnerSdk;
using Partner = platform::PartnerSdk::Partner;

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
    PartnerSdk::ClearCalls();
    state_->UserIdFromServer = c.userId;
    EXPECT_FALSE(Quiz::IronSourceController::IsIronSourceAvailable());
    AppStartController::OnAppStartFinished.Raise();
    const std::string id = c.idText;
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
  EXPECT_EQ(tapjoy, (std::vector<std::string>{"SetUserId 31"}));
  EXPECT_TRUE(Quiz::TapjoyController::IsTapjoyAvailable());
}

TEST_F(PartnerWallsTest, Load_BeforeStartUpHasFinishedStartsNoSdk) {
  tapjoy_->LoadTapjoy();
  ironSource_->LoadIronSource();
  tapResearch_->LoadTapResearch();
  EXPECT_TRUE(PartnerSdk::Calls().empty());
  EXPECT_FALSE(Quiz::TapjoyController::IsTapjoyAvailable());
}

TEST_F(PartnerWallsTest, IronSource_ShowsItsWallOnlyWhenTheSdkHasOne) {
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_FALSE(ironSource_->ShowOfferwall());
  PartnerSdk::SetIronSourceOfferwallAvailable(true);
  EXPECT_TRUE(ironSource_->ShowOfferwall());
  EXPECT_EQ(Operations(Partner::IronSource).back(), "ShowOfferwall");
}

TEST_F(PartnerWallsTest, TapResearch_ShowsTheWallOfTheLastReadyPlacementUntilItIsDismissed) {
  int available = 0, notAvailable = 0;
  auto a = Scripts::TapResearchController::OnTapResearchAvailable.Subscribe([&] { ++available; });
  auto n =
      Scripts::TapResearchController::OnTapResearchNotAvailable.Subscribe([&] { ++notAvailable; });
  EXPECT_FALSE(tapResearch_->ShowOfferwall());  // nothing reported yet
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_FALSE(tapResearch_->ShowOfferwall());

  PartnerSdk::ReportTapResearchPlacementReady(false);
  EXPECT_EQ(notAvailable, 1);
  EXPECT_FALSE(tapResearch_->ShowOfferwall());

  PartnerSdk::ReportTapResearchPlacementReady(true);
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(tapResearch_->ShowOfferwall());
  EXPECT_EQ(Operations(Partner::TapResearch).back(), "ShowSurveyWall placement-1");

  // A dismissed wall asks for a fresh placement and shows nothing until that one is ready.
  PartnerSdk::DismissTapResearchSurveyWall();
  EXPECT_EQ(Operations(Partner::TapResearch).back(), "InitPlacement placement-1");
  EXPECT_FALSE(tapResearch_->ShowOfferwall());
  PartnerSdk::ReportTapResearchPlacementReady(true);
  EXPECT_TRUE(tapResearch_->ShowOfferwall());
}

TEST_F(PartnerWallsTest, Tapjoy_KeepsItsWallReadyAndShowsItOnlyWhenTheContentIsReady) {
  EXPECT_FALSE(tapjoy_->ShowOfferwall());  // not connected yet
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_EQ(tapjoy_->offerwall, "PlacementOfferwall");
  EXPECT_EQ(Operations(Partner::Tapjoy),
            (std::vector<std::string>{"SetUserId -9999", "Connect", "CreatePlacement PlacementOfferwall",
                                      "RequestContent PlacementOfferwall"}));
  // Connected with content available but not yet ready: nothing shows.
  PartnerSdk::SetTapjoyContentReady(false);
  EXPECT_FALSE(tapjoy_->ShowOfferwall());
  PartnerSdk::SetTapjoyContentReady(true);
  EXPECT_TRUE(tapjoy_->ShowOfferwall());
  EXPECT_EQ(Operations(Partner::Tapjoy).back(), "ShowContent PlacementOfferwall");
  // The shown content is used up until the dismissal asks for it again.
  EXPECT_FALSE(tapjoy_->ShowOfferwall());
  PartnerSdk::DismissTapjoyContent();
  EXPECT_EQ(Operations(Partner::Tapjoy).back(), "RequestContent PlacementOfferwall");
  EXPECT_TRUE(tapjoy_->ShowOfferwall());
}

TEST_F(PartnerWallsTest, IronSource_HearsTheAppsPauseAndResume) {
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  EXPECT_EQ(Operations(Partner::IronSource),
            (std::vector<std::string>{"OnApplicationPause true", "OnApplicationPause false"}));
}

TEST_F(PartnerWallsTest, Pollfish_StartsHiddenAndStartsAgainOnlyWhenLeavingEarnCoinsForHome) {
  auto& pollfish = SceneRef().CreateGameObject("Pollfish").AddComponent<Scripts::PollfishController>();
  SceneRef().CreateGameObject("Navigation").AddComponent<UI::UIController>();
  platform::AppSettings::Set("pollfishApiKey", "0f8fad5b-d9cb-469f-a165-70867728950e");
  state_->UserIdFromServer = 31;
  EXPECT_FALSE(Scripts::PollfishController::IsPollfishAvailable());
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_EQ(Operations(Partner::Pollfish),
            (std::vector<std::string>{"Init position=4 padding=10 debug=false custom=true userId=31", "Hide"}));
  EXPECT_EQ(pollfish.apiKey, "0f8fad5b-d9cb-469f-a165-70867728950e");
  for (const auto& line : engine::Log::Captured())
    EXPECT_EQ(line.text.find("0f8fad5b"), std::string::npos) << line.text;

  using GS = UI::UIController::GameScreen;
  struct Step {
    GS screen;
    size_t inits;
  };
  // Home after earn-coins starts it again; home after anything else, or earn-coins for another
  // screen, does not.
  const Step steps[] = {{GS::EarnCoins, 1}, {GS::Bank, 1}, {GS::HomeScreen, 1},
                        {GS::EarnCoins, 1}, {GS::HomeScreen, 2}};
  for (const Step& step : steps) {
    UI::UIController::OpenScreen(step.screen, UI::UIController::GameScreenTab::None, {});
    size_t inits = 0;
    for (const auto& op : Operations(Partner::Pollfish))
      if (op.rfind("Init", 0) == 0) ++inits;
    EXPECT_EQ(inits, step.inits) << UI::UIController::GameScreenName(step.screen);
  }

  EXPECT_TRUE(pollfish.ShowOfferwall());
  EXPECT_EQ(Operations(Partner::Pollfish).back(), "Show");
  PartnerSdk::CompletePollfishSurvey();
  EXPECT_FALSE(Scripts::PollfishController::IsPollfishAvailable());
  EXPECT_FALSE(pollfish.ShowOfferwall());
}

TEST_F(PartnerWallsTest, DesktopRun_PollfishAndAyeTStudiosShowNothing) {
  auto& pollfish = SceneRef().CreateGameObject("Pollfish").AddComponent<Scripts::PollfishController>();
  auto& ayeT = SceneRef().CreateGameObject("AyeT").AddComponent<Scripts::AyeTStudiosController>();
  engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_TRUE(Operations(Partner::Pollfish).empty());
  EXPECT_FALSE(pollfish.ShowOfferwall());
  EXPECT_FALSE(ayeT.ShowOfferwall());
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(ayeT.ShowOfferwall());
  EXPECT_EQ(Operations(Partner::AyeTStudios),
            (std::vector<std::string>{"Init userId=-9999", "ShowOfferwall"}));
}

TEST_F(PartnerWallsTest, AyeTStudios_LogsItsBalanceCallbacks) {
  SceneRef().CreateGameObject("AyeT").AddComponent<Scripts::AyeTStudiosController>();
  PartnerSdk::OnAyeTUserBalanceInitialized.Raise(10, 2, 3);
  PartnerSdk::OnAyeTUserBalanceChanged.Raise(12, 0, 3);
  PartnerSdk::OnAyeTDeductSuccess.Raise();
  PartnerSdk::OnAyeTDeductFailed.Raise();
  std::vector<std::string> lines;
  for (const auto& line : engine::Log::Captured())
    if (line.text.rfind("ExampleScript::", 0) == 0) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "ExampleScript::userBalanceInitialized => available_currency: 10  "
                       "pending_currency: 2  spent_currency: 3",
                       "ExampleScript::userBalanceChanged => available_currency: 12  "
                       "pending_currency: 0  spent_currency: 3",
                       "ExampleScript::deductSuccess", "ExampleScript::deductFailed"}));
}

TEST_F(PartnerWallsTest, AyeTStudiosBanner_TapOpensTheWallWhenTheWrapperExists) {
  auto& button = engine::UiBuilder::AddButton(SceneRef().CreateGameObject("Home"), "AyeTBanner", "Offers");
  button.GetGameObject().SetActive(false);
  button.GetGameObject().AddComponent<UI::UIActionBannerAyeTStudios>();
  button.GetGameObject().SetActive(true);
  ASSERT_TRUE(button.Tap());  // no wrapper yet: nothing opens
  EXPECT_TRUE(Operations(Partner::AyeTStudios).empty());
  SceneRef().CreateGameObject("AyeT").AddComponent<Scripts::AyeTStudiosController>();
  ASSERT_TRUE(button.Tap());
  EXPECT_EQ(Operations(Partner::AyeTStudios), std::vector<std::string>{"ShowOfferwall"});
}

}  // namespace
