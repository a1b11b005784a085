// The connectivity watchdog: its change event, the check loop's intervals, the offline dialog
// it keeps open and closes, and the restarts on resume and on the dialog's call to action.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/InternetCheck.h"
#include "platform/Reachability.h"
#include "tests/core/StartUpTestSupport.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using com::ondrel::Velmora::InternetCheck;
using com::ondrel::Velmora::UI::FeedbackScreenType;
using com::ondrel::Velmora::UI::UIFeedbackController;
using platform::NetworkReachability;
using platform::Reachability;

class InternetCheckTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    changes_ = InternetCheck::OnInternetConnectionStateChanged.Subscribe([this](bool online) {
      changes_at_.push_back(engine::Time::GameTime());
      states_.push_back(online);
    });
  }

  void AddRegistry() {
    registry_ =
        &SceneRef().CreateGameObject("UIFeedbackController").AddComponent<UIFeedbackController>();
    registry_->feedbackScreens.clear();
    auto record = std::make_shared<com::ondrel::Velmora::UI::FeedbackScreenObject>();
    record->FeedbackScreenData->Type = FeedbackScreenType::InternetConnectionLost;
    registry_->feedbackScreens.push_back(record);
    opened_ = UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const auto&) { ++openedCount_; });
    closed_ = UIFeedbackController::OnFeedbackScreenRemoteClose.Subscribe(
        [this](FeedbackScreenType) { ++closedCount_; });
  }
  void AddWatchdog() {
    watchdog_ = &SceneRef().CreateGameObject("InternetCheck").AddComponent<InternetCheck>();
  }

  // Moves the network state and returns the game time the watchdog took to notice it.
  double TimeToNotice(NetworkReachability state) {
    const size_t before = states_.size();
    const double start = engine::Time::GameTime();
    Reachability::Force(state);
    EXPECT_TRUE(AdvanceUntil([&] { return states_.size() > before; }, 10));
    return engine::Time::GameTime() - start;
  }

  UIFeedbackController* registry_ = nullptr;
  InternetCheck* watchdog_ = nullptr;
  std::vector<bool> states_;
  std::vector<double> changes_at_;
  int openedCount_ = 0;
  int closedCount_ = 0;
  engine::Subscription changes_, opened_, closed_;
};

TEST_F(InternetCheckTest, Launch_FirstCheckRaisesOnlineOnceAndLaterChecksStayQuiet) {
  Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_FALSE(InternetCheck::IsOnline());
  AddWatchdog();
  EXPECT_EQ(states_, std::vector<bool>{true}) << "checked when it wakes";
  Eng().Advance(30);
  EXPECT_EQ(states_, std::vector<bool>{true});
  InternetCheck::SetIsOnline(true);
  EXPECT_EQ(states_.size(), 1u) << "the same value raises nothing";
}

TEST_F(InternetCheckTest, Loop_NoticesALossWithinFiveSecondsAndARecoveryWithinATenth) {
  Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  AddWatchdog();
  Eng().Advance(0.5);
  EXPECT_LE(TimeToNotice(NetworkReachability::NotReachable), 5.0 + FrameSeconds() + 1e-6);
  EXPECT_FALSE(InternetCheck::IsOnline());
  Eng().Advance(0.35);
  EXPECT_LE(TimeToNotice(NetworkReachability::ReachableViaCarrierDataNetwork),
            0.1 + FrameSeconds() + 1e-6);
  EXPECT_EQ(states_, (std::vector<bool>{true, false, true}));
}

TEST_F(InternetCheckTest, Offline_KeepsTheDialogOpenAndClosesItWhenTheNetworkReturns) {
  Reachability::Force(NetworkReachability::NotReachable);
  AddRegistry();
  AddWatchdog();
  EXPECT_EQ(openedCount_, 1);
  EXPECT_TRUE(InternetCheck::IsOfflineFeedbackPanelOpen());
  Eng().Advance(1);
  EXPECT_EQ(openedCount_, 1) << "not opened again while it is the current dialog";

  // The player dismisses it: the next check, at most a tenth later, opens it again.
  registry_->ResetCurrentFeedbackScreenType();
  Eng().Advance(0.1 + FrameSeconds());
  EXPECT_EQ(openedCount_, 2);

  Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  Eng().Advance(0.1 + FrameSeconds());
  EXPECT_EQ(closedCount_, 1);
  Eng().Advance(6);
  EXPECT_EQ(closedCount_, 1);
  EXPECT_EQ(openedCount_, 2);
}

TEST_F(InternetCheckTest, IsConnected_ChecksAtOnceAndTracksStateWithoutARegistry) {
  Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  AddWatchdog();
  Reachability::Force(NetworkReachability::NotReachable);
  EXPECT_FALSE(InternetCheck::IsConnected());
  EXPECT_FALSE(InternetCheck::IsOnline());
  EXPECT_FALSE(InternetCheck::IsOfflineFeedbackPanelOpen());
}

TEST_F(InternetCheckTest, Resume_ChecksAtOnce) {
  Reachability::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  AddWatchdog();
  Eng().Advance(1);
  Reachability::Force(NetworkReachability::NotReachable);
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  EXPECT_EQ(states_, (std::vector<bool>{true, false}));
}

TEST_F(InternetCheckTest, DialogCallToAction_StartsNoSecondLoop) {
  Reachability::Force(NetworkReachability::NotReachable);
  AddRegistry();
  AddWatchdog();
  const size_t routines = watchdog_->RunningRoutineCount();
  com::ondrel::Velmora::UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      registry_->GetFeedbackScreenData(FeedbackScreenType::InternetConnectionLost));
  EXPECT_EQ(watchdog_->RunningRoutineCount(), routines);
}

}  // namespace
