// The reward notification queue: first in, first out; the pending pay-on-dismiss sum by type.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"

namespace {

using namespace com::ondrel::Velmora;
using Notification::InappNotificationController;
using Notification::RewardSource;

InappNotificationController::Notification Make(RewardSource source, RewardType type, int value,
                                               bool pay) {
  return {source, std::make_shared<Reward>(type, value), pay, ""};
}

class InappNotificationControllerTest : public testing_support::EngineTest {};

TEST_F(InappNotificationControllerTest, PendingSum_CountsOnlyPayOnDismissRewardsOfTheType) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Accumulated, RewardType::Coins, 50, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 30, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 20, false));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::EnergyRestoreWithCoins, RewardType::Energy, 3, true));
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Coins), 80);
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Energy), 3);
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Diamonds),
      0);
}

TEST_F(InappNotificationControllerTest, Queue_ShowsItsHeadFirstAndKeepsItWhileShown) {
  std::vector<RewardSource> shown;
  auto subscription = InappNotificationController::OnShowRewardNotification.Subscribe(
      [&](const InappNotificationController::Notification& n) { shown.push_back(n.Source); });
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 30, false));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::DailyTaskQuiz, RewardType::Coins, 50, false));
  EXPECT_EQ(shown, (std::vector<RewardSource>{RewardSource::Quiz, RewardSource::Quiz}));
  const auto& queue = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[1].Source, RewardSource::DailyTaskQuiz);
  EXPECT_TRUE(engine::Log::Captured().size() >= 1);
}

TEST_F(InappNotificationControllerTest, Queue_StartsEmptyForEachApp) {
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
}

}  // namespace
