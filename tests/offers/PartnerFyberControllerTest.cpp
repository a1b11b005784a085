// The main offer partner's wrapper on the partner SDK stand-in: the SDK start after start-up,
// the interstitial shown only when one is loaded (advert-active flag, its event, the analytics
// event), the offerwall requests with their transaction ids, and the user-id update.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "offers/FyberController.h"
#include "offers/VideoAdSource.h"
#include "platform/AnalyticsService.h"
#include "platform/PartnerSdk.h"
#include "server/AnalyticsController.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::VideoAdSource;
using platform::PartnerSdk;
using Quiz::FyberController;
using AdFormat = platform::PartnerSdk::AdFormat;

// Drives the partner controller from both sides: the tests call its methods as the game would, and
// play the SDK's part by delivering, denying or finishing adverts. Most steps begin with StartSdk,
// which raises the start-up event and moves the test clock past the delay before the first
// requests. Results are read from the SDK's request record, the analytics events and the static
// advert-active flag, whose changes are collected in adActiveEvents_. A delivered advert is used
// up by showing it, and a new one is requested only after a delay, so the tests advance the clock
// between adverts.
class PartnerFyberControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    auto& root = SceneRef().CreateGameObject("Controllers");
    state_ = &root.AddComponent<GameState>();
    state_->UserIdFromServer = 10;
    root.AddComponent<Scripts::AnalyticsController>();
    fyber_ = &root.AddComponent<FyberController>();
    adActive_ = FyberController::OnAdActiveStateChanged.Subscribe(
        [this](bool active) { adActiveEvents_.push_back(active); });
  }

  // Start-up has finished and the first requests (10 s later) are out.
  void StartSdk() {
    AppStartController::OnAppStartFinished.Raise();
    // Half a second more than the delay, so the requests are surely out and not just due.
    Eng().Advance(10.5);
  }

  int RequestsOf(AdFormat format) const {
    int n = 0;
    for (const auto& request : PartnerSdk::FyberRequests()) n += request.Format == format ? 1 : 0;
    return n;
  }

  static std::vector<std::string> InterstitialEvents() {
    std::vector<std::string> sources;
    for (const auto& event : platform::AnalyticsService::Events()) {
      // An event may carry no properties, so that is checked before they are read.
      if (event.Name == "StartedInterstitialAd" && event.Properties)
        sources.push_back((*event.Properties)["Source"].get<std::string>());
    }
    return sources;
  }

  GameState* state_ = nullptr;
  FyberController* fyber_ = nullptr;
  std::vector<bool> adActiveEvents_;
  engine::Subscription adActive_;
};

TEST_F(PartnerFyberControllerTest,
       Start_AfterStartUpWithTheServerIdThenFirstRequestsTenSecondsLater) {
  EXPECT_FALSE(PartnerSdk::FyberIsStarted());
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_TRUE(PartnerSdk::FyberIsStarted());
  EXPECT_EQ(PartnerSdk::UserId(PartnerSdk::Partner::Fyber), "10");
  EXPECT_TRUE(PartnerSdk::FyberRequests().empty());
  // After 9.5 s the delay still runs; the further second brings the clock to 10.5 s and past it.
  Eng().Advance(9.5);
  EXPECT_TRUE(PartnerSdk::FyberRequests().empty());
  Eng().Advance(1.0);
  EXPECT_EQ(RequestsOf(AdFormat::RewardedVideo), 1);
  EXPECT_EQ(RequestsOf(AdFormat::Interstitial), 1);
  // The video request goes out before the interstitial one, so it is at index 0. It carries the
  // same id the controller reports, which ties a later video to its request.
  EXPECT_EQ(PartnerSdk::FyberRequests()[0].Params.at("pub0"), fyber_->VideoTransId());
  // The stand-in never has an advert of its own.
  EXPECT_FALSE(fyber_->IsVideoReady());
  EXPECT_FALSE(fyber_->IsInterstitialReady());
}

TEST_F(PartnerFyberControllerTest, ShowInterstitial_StartsOnlyALoadedOneAndForgetsIt) {
  struct Case {
    const char* what;
    bool delivered;
    VideoAdSource source;
    std::vector<std::string> analytics;
    std::vector<bool> adActive;
  };
  // A source without a name is reported by its number, so the value 42 gives the text "42" and the
  // event is not lost.
  const Case cases[] = {
      {"none loaded", false, VideoAdSource::Quiz, {}, {}},
      // The SDK's start callback and the call itself both set the flag.
      {"loaded, quiz", true, VideoAdSource::Quiz, {"Quiz"}, {true, true}},
      {"loaded, unnamed source", true, static_cast<VideoAdSource>(42), {"42"}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.reset();  // a fresh app: no advert, flag off
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    adActiveEvents_.clear();
    // The test framework calls SetUp only once per test, so the new scene gets its controllers by
    // this direct call. It also replaces the old subscription in adActive_.
    SetUp();
    StartSdk();
    if (c.delivered) {
      ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::Interstitial));
    }

    // With two calls in a row, an advert that was not used up would show twice: analytics would
    // list "Quiz" two times and the flag events would hold four entries instead of two.
    FyberController::ShowInterstitial(c.source);
    FyberController::ShowInterstitial(c.source);  // the first one was forgotten

    EXPECT_EQ(FyberController::IsAdActive, c.delivered);
    EXPECT_EQ(adActiveEvents_, c.adActive);
    EXPECT_EQ(InterstitialEvents(), c.analytics);
    EXPECT_FALSE(fyber_->IsInterstitialReady());
  }
}

TEST_F(PartnerFyberControllerTest, Interstitial_EndOrAbsenceClearsTheFlagAndOneRequestFollows) {
  StartSdk();
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::Interstitial));
  FyberController::ShowInterstitial(VideoAdSource::Quiz);
  // Drops the events of the start, so that the list below holds only those of the end.
  adActiveEvents_.clear();
  bool finishedOk = false;
  auto finished =
      FyberController::OnInterstitialAdFinished.Subscribe([&](bool ok) { finishedOk = ok; });

  // Each finish reports the flag as false, even when it is false already, so two finishes give two
  // events. The request that follows is not doubled.
  PartnerSdk::FinishFyberAd(AdFormat::Interstitial, true, "CLOSE_FINISHED");
  PartnerSdk::FinishFyberAd(AdFormat::Interstitial, true, "CLOSE_FINISHED");
  EXPECT_FALSE(FyberController::IsAdActive);
  EXPECT_EQ(adActiveEvents_, (std::vector<bool>{false, false}));
  EXPECT_TRUE(finishedOk);
  // Finishing an advert lowers this flag because a new request is now due; the denial further down
  // raises it again, since that too is an answer.
  EXPECT_FALSE(fyber_->IsFyberInterstitialRequestFinished());
  // The next request falls between these two checks: 1.5 s after the close there is still the one
  // from start-up, after 2.5 s there are two.
  Eng().Advance(1.5);
  EXPECT_EQ(RequestsOf(AdFormat::Interstitial), 1);
  Eng().Advance(1.0);
  EXPECT_EQ(RequestsOf(AdFormat::Interstitial), 2);  // a burst of finishes asks once

  adActiveEvents_.clear();
  ASSERT_TRUE(PartnerSdk::DenyFyberAd(AdFormat::Interstitial));
  EXPECT_EQ(adActiveEvents_, (std::vector<bool>{false}));
  EXPECT_TRUE(fyber_->IsFyberInterstitialRequestFinished());
  FyberController::ShowInterstitial(VideoAdSource::Quiz);
  EXPECT_FALSE(FyberController::IsAdActive);
}

TEST_F(PartnerFyberControllerTest,
       ShowDefaultOfferwall_RequestsCoinsWithAFreshIdAndStartsTheWallOnArrival) {
  StartSdk();
  // True means that the wall was requested, not that it is open: the advert-active flag stays off
  // until the SDK delivers one.
  EXPECT_TRUE(fyber_->ShowDefaultOfferwall());
  EXPECT_TRUE(fyber_->ShowDefaultOfferwall());
  // A set drops duplicates, so two requests sharing one id would leave a size of 1.
  std::set<std::string> ids;
  for (const auto& request : PartnerSdk::FyberRequests()) {
    // Start-up has already requested a video and an interstitial, which are not part of this
    // check.
    if (request.Format != AdFormat::Offerwall) continue;
    EXPECT_EQ(request.Placement, "Coins");
    EXPECT_EQ(request.Params.at("_trans_id_").size(), 36u);
    ids.insert(request.Params.at("_trans_id_"));
  }
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_FALSE(FyberController::IsAdActive);  // nothing opens before the SDK has a wall

  // The arrival alone opens the wall: no further call is made here, yet the SDK's last recorded
  // call is the start of the offerwall.
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::Offerwall));
  EXPECT_TRUE(FyberController::IsAdActive);
  const auto calls = PartnerSdk::CallsTo(PartnerSdk::Partner::Fyber);
  EXPECT_EQ(calls.back().Operation, "StartAd");
  EXPECT_EQ(calls.back().Detail, "Offerwall");

  EXPECT_TRUE(fyber_->ShowEnergyOfferwall());
  EXPECT_EQ(PartnerSdk::FyberRequests().back().Placement, "Energy");
}

TEST_F(PartnerFyberControllerTest, UpdateUserID_ReachesOnlyAStartedSdkWithANonEmptyId) {
  struct Case {
    const char* what;
    bool started;
    const char* id;
    const char* expected;  // the id the SDK holds afterwards
  };
  // The "10" of the second row is the server id given at start-up, which an empty update must
  // leave in place.
  const Case cases[] = {
      {"not started", false, "22", ""},
      {"empty id", true, "", "10"},
      {"new id", true, "22", "22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One controller serves all three cases. The SDK is wiped and the component switched off and
    // on, so that the next start-up event starts the SDK anew.
    PartnerSdk::Reset();
    fyber_->SetEnabled(false);
    fyber_->SetEnabled(true);
    if (c.started) AppStartController::OnAppStartFinished.Raise();
    fyber_->UpdateUserID(c.id);
    EXPECT_EQ(PartnerSdk::UserId(PartnerSdk::Partner::Fyber), c.expected);
  }
}

TEST_F(PartnerFyberControllerTest,
       RewardedVideo_ClosedEarlyIsAbortedThenFinishedAndTheNextComesTwoSecondsLater) {
  struct Case {
    const char* message;
    int aborted;
  };
  // An abort is reported in addition to the finish and before it: CLOSE_ABORTED gives "aborted",
  // "finished", while CLOSE_FINISHED gives "finished" alone. Code waiting for the finish therefore
  // hears of both outcomes.
  const Case cases[] = {{"CLOSE_FINISHED", 0}, {"CLOSE_ABORTED", 1}, {"", 1}};
  StartSdk();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> order;
    auto aborted = FyberController::OnVideoAdAborted.Subscribe([&] { order.push_back("aborted"); });
    auto finished =
        FyberController::OnVideoAdFinished.Subscribe([&] { order.push_back("finished"); });
    ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
    EXPECT_TRUE(fyber_->IsVideoReady());
    // The video is started in the SDK directly and not through the controller, so the flag and the
    // used-up video must follow from the SDK's start callback.
    ASSERT_TRUE(PartnerSdk::FyberStartAd(AdFormat::RewardedVideo));
    EXPECT_TRUE(FyberController::IsAdActive);
    EXPECT_FALSE(fyber_->IsVideoReady());
    // Earlier cases have added requests of their own, so the check below compares with this count
    // and not with a fixed number.
    const int before = RequestsOf(AdFormat::RewardedVideo);
    const std::string oldTransId = fyber_->VideoTransId();

    PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, c.message);
    EXPECT_FALSE(FyberController::IsAdActive);
    // Builds as many copies as the count says: 0 gives an empty list, 1 gives a single "aborted".
    std::vector<std::string> expected(c.aborted, "aborted");
    expected.push_back("finished");
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(fyber_->IsFyberVideoRequestFinished());
    // Passes the two-second delay, and also gives the next case the open request that its delivery
    // answers.
    Eng().Advance(2.5);
    EXPECT_EQ(RequestsOf(AdFormat::RewardedVideo), before + 1);
    EXPECT_NE(fyber_->VideoTransId(), oldTransId);
  }
}

}  // namespace
