// Rewarded videos of the main partner against its SDK stand-in and a loopback backend: the
// video is played only when loaded and its use reported with the id it was requested with,
// the callbacks (loaded, none, failed, started, finished, aborted) and the retries after a
// refusal, the desktop run without the SDK, and the waits callers run behind the spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "offers/VideoAdSource.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Offerwall::VideoAdSource;
using platform::PartnerSdk;
using Quiz::FyberController;
using AdFormat = platform::PartnerSdk::AdFormat;
using FT = UI::FeedbackScreenType;

class RewardedVideoTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    peer_.Answer("POST", "/api/fybers/10/videos", 200, R"({"status": 0, "data": {}})");
    root_ = &SceneRef().CreateGameObject("Controllers");
    AddBalancing(*root_);
    root_->AddComponent<GameState>().UserIdFromServer = 10;
    root_->AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    feedback_ = &root_->AddComponent<UI::UIFeedbackController>();
    auto& spinner = root_->AddComponent<UI::UIWaitingSpinner>();
    spinnerBackground_ = &root_->CreateChild("SpinnerBackground");
    spinnerBackground_->SetActive(false);
    spinner.background = spinnerBackground_;
    fyber_ = &root_->AddComponent<FyberController>();
    subscriptions_ += FyberController::OnVideoAdNotAvailable.Subscribe([this] { events_.push_back("none"); });
    subscriptions_ += FyberController::OnVideoAdFinished.Subscribe([this] { events_.push_back("finished"); });
    subscriptions_ += FyberController::OnVideoAdAborted.Subscribe([this] { events_.push_back("aborted"); });
    subscriptions_ += FyberController::OnAdStarted.Subscribe([this](AdFormat f) {
      events_.push_back("started " + PartnerSdk::AdFormatName(f));
    });
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& d) { dialogs_.push_back(d->Type); });
  }

  void StartSdk() {
    AppStartController::OnAppStartFinished.Raise();
    Eng().Advance(10.5);
  }
  static int VideoRequests() {
    int n = 0;
    for (const auto& r : PartnerSdk::FyberRequests()) n += r.Format == AdFormat::RewardedVideo ? 1 : 0;
    return n;
  }
  static std::string LastVideoTransId() {
    for (auto it = PartnerSdk::FyberRequests().rbegin(); it != PartnerSdk::FyberRequests().rend(); ++it)
      if (it->Format == AdFormat::RewardedVideo) return it->Params.at("_trans_id_");
    return {};
  }
  std::vector<testing_support::RecordedRequest> Reports() const {
    std::vector<testing_support::RecordedRequest> out;
    for (const auto& r : peer_.Requests())
      if (r.path == "/api/fybers/10/videos") out.push_back(r);
    return out;
  }
  bool SpinnerOn() const { return spinnerBackground_->ActiveSelf(); }

  engine::GameObject* root_ = nullptr;
  FyberController* fyber_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  std::vector<std::string> events_;
  std::vector<FT> dialogs_;
  engine::Subscriptions subscriptions_;
};

TEST_F(RewardedVideoTest, VideoPlaysOnlyWhenLoadedAndReportsTheIdItWasRequestedWith) {
  StartSdk();
  ASSERT_EQ(VideoRequests(), 1);
  // The use is reported first, so even a call without a loaded video reports it; nothing plays.
  EXPECT_FALSE(fyber_->ShowVideo(VideoAdSource::EnergyRestore));
  Settle();
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].body.find("video_type=EnergyRestore"), std::string::npos)
      << Reports()[0].body;
  EXPECT_EQ(fyber_->LastVideoUsage(), VideoAdSource::EnergyRestore);
  EXPECT_FALSE(FyberController::IsAdActive);
  EXPECT_TRUE(events_.empty());

  const std::string requestedWith = LastVideoTransId();
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
  fyber_->RequestNewVideo();  // an account switch asks again before the video shows
  ASSERT_TRUE(fyber_->ShowVideo(VideoAdSource::BoostConverterSlot));
  EXPECT_TRUE(FyberController::IsAdActive);
  EXPECT_EQ(fyber_->LastVideoUsage(), VideoAdSource::BoostConverterSlot);
  EXPECT_FALSE(fyber_->IsVideoReady());
  Settle();
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].body.find("transaction_id=" + requestedWith), std::string::npos)
      << reports[1].body;
  EXPECT_NE(reports[1].body.find("video_type=BoostConverterSlot"), std::string::npos)
      << reports[1].body;
  EXPECT_EQ(events_, std::vector<std::string>{"started RewardedVideo"});
}

TEST_F(RewardedVideoTest, AWatchedVideoClosesOnlyOnceThePartnerHasCreditedItOnTheBackend) {
  // The app asks for its credit as soon as the video closes; the partner's report must be
  // answered by then, or the credit would only show on a later look.
  auto gate = peer_.Hold("POST", "/api/partner/fyber/videos");
  PartnerSdk::SetFyberVideoCallbackUrl(peer_.ReleaseUrl() + "partner/fyber/videos");
  StartSdk();
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
  ASSERT_TRUE(fyber_->ShowVideo(VideoAdSource::BoostConverterSlot));
  events_.clear();
  PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");
  for (int frame = 0; frame < 20; ++frame) {
    platform::WebRequest::PollAll();
    Eng().Advance(0.05);
  }
  EXPECT_TRUE(events_.empty()) << "closed before the partner's report was answered";
  gate->Open();
  ASSERT_TRUE(DrainTransfers());
  Eng().Advance(0.05);
  EXPECT_EQ(events_, std::vector<std::string>{"finished"});
  std::vector<std::string> credited;
  for (const auto& r : peer_.Requests())
    if (r.path == "/api/partner/fyber/videos") credited.push_back(r.body);
  ASSERT_EQ(credited.size(), 1u);
  EXPECT_NE(credited[0].find("user_id=10"), std::string::npos) << credited[0];

  // A backend that never answers holds the close for a few seconds at most.
  PartnerSdk::SetFyberVideoCallbackUrl("http://127.0.0.1:9/partner/fyber/videos");
  Eng().Advance(2.5);
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
  ASSERT_TRUE(fyber_->ShowVideo(VideoAdSource::BoostConverterSlot));
  events_.clear();
  PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");
  for (int frame = 0; frame < 120 && events_.empty(); ++frame) {
    platform::WebRequest::PollAll();
    Eng().Advance(0.05);
  }
  EXPECT_EQ(events_, std::vector<std::string>{"finished"});
  PartnerSdk::SetFyberVideoCallbackUrl("");
}

// The backend credits a watched video only once it knows of its use: a report that failed is
// sent again, ahead of the next video's own, when that video plays. A refusal is final.
TEST_F(RewardedVideoTest, AFailedUseReportIsSentAgainBeforeTheNextVideoPlays) {
  StartSdk();
  const auto play = [&](VideoAdSource source) {
    Eng().Advance(2.1);  // the next video is asked for 2 s after the last one closed
    const std::string id = LastVideoTransId();
    EXPECT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
    EXPECT_TRUE(fyber_->ShowVideo(source));
    Settle();
    Settle();
    PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");
    return id;
  };
  const auto reported = [&](size_t i) {
    const auto reports = Reports();
    return i < reports.size() ? reports[i].body : std::string("(none)");
  };

  peer_.Answer("POST", "/api/fybers/10/videos", 500, R"({"status": 9999})");
  const std::string first = play(VideoAdSource::BoostConverterSlot);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(fyber_->UnreportedVideoUses(), 1u) << "kept for the next video";

  peer_.Answer("POST", "/api/fybers/10/videos", 200, R"({"status": 0, "data": {}})");
  const std::string second = play(VideoAdSource::DailyReward);
  ASSERT_EQ(Reports().size(), 3u);
  EXPECT_EQ(reported(1), "transaction_id=" + first + "&video_type=BoostConverterSlot");
  EXPECT_EQ(reported(2), "transaction_id=" + second + "&video_type=DailyReward");
  EXPECT_EQ(fyber_->UnreportedVideoUses(), 0u);

  peer_.Answer("POST", "/api/fybers/10/videos", 409, R"({"status": 9999})");
  play(VideoAdSource::VideoAd);
  EXPECT_EQ(fyber_->UnreportedVideoUses(), 0u) << "the backend refused it for good";
  peer_.Answer("POST", "/api/fybers/10/videos", 200, R"({"status": 0, "data": {}})");
  const std::string fourth = play(VideoAdSource::VideoAd);
  ASSERT_EQ(Reports().size(), 5u);
  EXPECT_EQ(reported(4), "transaction_id=" + fourth + "&video_type=VideoAd");
}

TEST_F(RewardedVideoTest, ClosedVideoIsAbortedOrFinishedAndTheNextFollowsTwoSecondsLater) {
  const struct {
    const char* message;
    std::vector<std::string> events;
  } cases[] = {
      {"CLOSE_ABORTED", {"started RewardedVideo", "aborted", "finished"}},
      {"CLOSE_FINISHED", {"started RewardedVideo", "finished"}},
  };
  peer_.Answer("GET", "/api/offer/list", 200, R"({"status": 200, "data": {"transactions": []}})");
  root_->AddComponent<Offerwall::OfferwallController>();
  auto polls = [this] {
    Settle();
    int n = 0;
    for (const auto& r : peer_.Requests()) n += r.path == "/api/offer/list" ? 1 : 0;
    return n;
  };
  StartSdk();
  for (const auto& c : cases) {
    events_.clear();
    ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
    ASSERT_TRUE(fyber_->ShowVideo(VideoAdSource::DailyReward));
    const int before = VideoRequests();
    const int polled = polls();
    PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, c.message);
    // Finished or not, a closed video asks for the finished offers at once.
    EXPECT_EQ(polls(), polled + 1) << c.message;
    EXPECT_EQ(events_, c.events) << c.message;
    EXPECT_FALSE(FyberController::IsAdActive);
    EXPECT_FALSE(fyber_->IsFyberVideoRequestFinished());
    Eng().Advance(1.9 - 0.25);  // the poll above took a quarter second
    EXPECT_EQ(VideoRequests(), before);
    Eng().Advance(0.2);
    EXPECT_EQ(VideoRequests(), before + 1) << c.message;
  }
}

TEST_F(RewardedVideoTest, RefusedOrFailedRequestsCountAsNoVideoAndAreRetriedLater) {
  const struct {
    const char* name;
    bool (*refuse)(AdFormat);
  } cases[] = {{"not available", &PartnerSdk::DenyFyberAd}, {"request failed", &PartnerSdk::FailFyberRequest}};
  fyber_->SetEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PartnerSdk::Reset();
    auto& fyber = root_->CreateChild(c.name).AddComponent<FyberController>();
    events_.clear();
    AppStartController::OnAppStartFinished.Raise();
    Eng().Advance(10.5);
    // Each refusal waits twice as long before asking again: 2, 4, 8 s.
    for (double wait : {2.0, 4.0, 8.0}) {
      const int before = VideoRequests();
      ASSERT_TRUE(c.refuse(AdFormat::RewardedVideo));
      EXPECT_TRUE(fyber.IsFyberVideoRequestFinished());
      EXPECT_FALSE(fyber.IsVideoReady());
      Eng().Advance(wait - 0.1);
      EXPECT_EQ(VideoRequests(), before) << wait;
      Eng().Advance(0.2);
      EXPECT_EQ(VideoRequests(), before + 1) << wait;
    }
    EXPECT_EQ(events_, (std::vector<std::string>{"none", "none", "none"}));
    ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
    EXPECT_TRUE(fyber.IsVideoReady()) << "videos stay on after refusals";
    fyber.GetGameObject().SetActive(false);
  }
}

TEST_F(RewardedVideoTest, DesktopRunWithoutTheSdkLetsNobodyWait) {
  for (bool present : {true, false}) {
    platform::AppSettings::Set("fyberSdk", present);
    auto& fyber = root_->CreateChild(present ? "WithSdk" : "WithoutSdk").AddComponent<FyberController>();
    EXPECT_EQ(fyber.IsFyberVideoRequestFinished(), !present);
    EXPECT_EQ(fyber.IsFyberInterstitialRequestFinished(), !present);
  }
  platform::AppSettings::Reset();
}

// The waits of the energy and daily-reward components behind the spinner.
TEST_F(RewardedVideoTest, VideoWaitsEndWithTheVideoANoVideoOrTheTimeLimit) {
  auto& energy = root_->AddComponent<Scripts::EnergyController>();
  StartSdk();

  // Answered while waiting: the video plays for the wait's purpose.
  energy.StartDailyTaskRewardedVideo(VideoAdSource::EnergyDailyTask);
  EXPECT_TRUE(SpinnerOn());
  Eng().Advance(1);
  ASSERT_TRUE(PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
  Eng().Advance(0.2);
  EXPECT_FALSE(SpinnerOn());
  EXPECT_FALSE(energy.IsWaitingForVideo());
  EXPECT_EQ(fyber_->LastVideoUsage(), VideoAdSource::EnergyDailyTask);
  PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");

  // No video while waiting: spinner off and the no-video dialog.
  energy.StartDailyTaskRewardedVideo(VideoAdSource::EnergyDailyTask);
  Eng().Advance(2.5);  // the next request is out
  ASSERT_TRUE(PartnerSdk::DenyFyberAd(AdFormat::RewardedVideo));
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(dialogs_, std::vector<FT>{FT::NoMoreVideos});

  // A later "no video" for someone else's wait opens nothing here and leaves its spinner on.
  UI::UIWaitingSpinner::Instance->SetActive(true);
  Eng().Advance(2.5);
  ASSERT_TRUE(PartnerSdk::DenyFyberAd(AdFormat::RewardedVideo));
  EXPECT_TRUE(SpinnerOn());
  EXPECT_EQ(dialogs_.size(), 1u);
  UI::UIWaitingSpinner::Instance->SetActive(false);

  // Never answered: after 10 s the wait gives up with the dialog.
  PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");  // request flag falls
  energy.StartDailyTaskRewardedVideo(VideoAdSource::EnergyDailyTask);
  // The partner never answers the request that follows the last video.
  Eng().Advance(9.8);
  EXPECT_TRUE(SpinnerOn());
  Eng().Advance(0.4);
  EXPECT_FALSE(SpinnerOn());
  EXPECT_FALSE(energy.IsWaitingForVideo());
  EXPECT_EQ(dialogs_, (std::vector<FT>{FT::NoMoreVideos, FT::NoMoreVideos}));
}

}  // namespace
