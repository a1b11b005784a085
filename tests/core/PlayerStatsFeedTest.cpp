// What feeds the lifetime statistics: gains of coins and diamonds once the save game is loaded
// (with the attribution milestones they cross), the account's diamond total and the
// installation date taken when start-up finishes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/PlayerStats.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/CurrencyCoin.h"
#include "economy/CurrencyDiamond.h"
#include "platform/AttributionService.h"
#include "platform/PlayerPrefs.h"
#include "server/AdjustIoController.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using Scripts::AdjustIoController;
using Event = AdjustIoController::AttributionEvent;
using platform::AttributionService;
using platform::DateTime;

// Both components sit on one object of the test scene, which owns them; the two pointers are
// borrowed and must not be used once that scene is gone.
class PlayerStatsFeedTest : public savegame_test::SaveGameTestApp {
 protected:
  PlayerStatsFeedTest() {
    auto& core = scene_->CreateGameObject("Core");
    save_ = &core.AddComponent<SaveController>();
    stats_ = &core.AddComponent<PlayerStats>();
  }

  SaveController* save_ = nullptr;
  PlayerStats* stats_ = nullptr;
};

// One row of the table: the changes are applied in order to a newly created currency, and
// expectedEvents is compared with its order and its repeats, so a milestone sent twice fails the
// row.
struct GainCase {
  const char* name;
  CurrencyType type;
  std::vector<int> changes;  // added when positive, removed when negative
  uint32_t expectedTotal;
  std::vector<Event> expectedEvents;
};

TEST_F(PlayerStatsFeedTest, Gains_AddUpAndSendEachMilestoneOnceWhenCrossed) {
  const GainCase cases[] = {
      {"coins 600 from zero", CurrencyType::Coin, {600}, 600, {Event::CoinTotal500}},
      {"a later gain sends nothing again",
       CurrencyType::Coin,
       {600, 1, 50},
       651,
       {Event::CoinTotal500}},
      {"exactly at the milestone", CurrencyType::Coin, {499, 1}, 500, {Event::CoinTotal500}},
      {"both coin milestones by two gains",
       CurrencyType::Coin,
       {400, 700},
       1100,
       {Event::CoinTotal500, Event::CoinTotal1000}},
      {"both coin milestones by one gain",
       CurrencyType::Coin,
       {1500},
       1500,
       {Event::CoinTotal500, Event::CoinTotal1000}},
      {"spending is no gain", CurrencyType::Coin, {450, -400, 100}, 550, {Event::CoinTotal500}},
      {"diamonds below the milestone", CurrencyType::Diamond, {499}, 499, {}},
      {"diamonds crossing it",
       CurrencyType::Diamond,
       {300, 300, 10},
       610,
       {Event::DiamondTotal500}},
      {"energy is not counted", CurrencyType::Energy, {900}, 0, {}},
      {"depot coins are not counted", CurrencyType::DepotCoin, {900}, 0, {}},
  };
  // One load serves all rows. It has to come first, because gains made before a load are dropped
  // and every total would stay at 0.
  save_->LoadSave();
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets keep the rows apart. Without them the second row would start from a total of
    // 600, end at 1251 instead of 651 and already have the 500 milestone behind it.
    AttributionService::Reset();
    stats_->ResetStats();
    const std::unique_ptr<Currency> currency = Currency::Create(c.type);
    for (int change : c.changes) {
      if (change > 0) {
        currency->Add(change);
      } else {
        // Remove takes a positive amount, hence the sign change. In the spending row 450, -400 and
        // 100 move the balance by 150, yet the total becomes 450 + 100 = 550 and the last gain
        // crosses 500.
        currency->Remove(-change);
      }
    }
    // Energy and depot rows read the coin total too, so they show that 900 of either leaves it at
    // 0; they do not look at the diamond total.
    const uint32_t total =
        c.type == CurrencyType::Diamond ? stats_->TotalDiamondCount() : stats_->TotalCoinCount();
    EXPECT_EQ(total, c.expectedTotal);
    std::vector<std::string> expected;
    for (Event e : c.expectedEvents) expected.push_back(AdjustIoController::EventToken(e));
    // A single gain of 1500 passes two milestones at once, and the lower one has to be sent first.
    EXPECT_EQ(AttributionService::TrackedEvents(), expected);
  }
}

// Early gains are lost for the statistics, not held back: after 700 before the load and 5 after it
// the total is 5, not 705.
TEST_F(PlayerStatsFeedTest, Gains_BeforeTheSaveGameIsLoadedAreNotCounted) {
  CurrencyCoin coins;
  coins.Add(700);
  EXPECT_EQ(stats_->TotalCoinCount(), 0u);
  EXPECT_TRUE(AttributionService::TrackedEvents().empty());
  save_->LoadSave();
  coins.Add(5);
  EXPECT_EQ(stats_->TotalCoinCount(), 5u);
}

// Each launch starts the balances at their starting amount and corrects them to the server's
// figures; a correction earns nothing, only credits count.
TEST_F(PlayerStatsFeedTest, ReturningPlayer_LaunchesWithAConstantBalanceLeaveTheTotalsUnchanged) {
  save_->LoadSave();
  // With the service running, an empty event list below cannot be put down to milestones still
  // waiting for its start.
  AttributionService::Start({});
  // New currency objects stand for each launch while the statistics carry on. If corrections
  // counted, two of them to 600 would give 1200 and cross the 500 milestone on the first launch.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    CurrencyCoin coins;
    CurrencyDiamond diamonds;
    coins.SyncWithServer(600);
    diamonds.SyncWithServer(600);
    EXPECT_EQ(stats_->TotalCoinCount(), 0u);
    EXPECT_EQ(stats_->TotalDiamondCount(), 0u);
    EXPECT_TRUE(AttributionService::TrackedEvents().empty()) << "no false milestone";
  }
  // A credit made from inside a correction's announcement is a credit all the same.
  CurrencyCoin coins;
  // The test for 200 also ends the recursion: the nested Add announces 205, which no longer
  // matches. The handler holds a reference to coins, so the subscription is declared after it and
  // is destroyed first.
  auto nested = Currency::OnAmountChanged.Subscribe([&coins](CurrencyType, int value, int) {
    if (value == 200) coins.Add(5);
  });
  coins.SyncWithServer(200);
  EXPECT_EQ(coins.Amount(), 205);
  // Only the nested 5 counts; the correction to 200 that surrounds it does not, although both end
  // up in the balance of 205.
  EXPECT_EQ(stats_->TotalCoinCount(), 5u);
}

TEST_F(PlayerStatsFeedTest, Milestones_WaitForTheAttributionServiceToStart) {
  // This component makes the difference to the other tests: it holds milestones back until
  // start-up finishes and then starts the service.
  auto& attribution = scene_->CreateGameObject("Attribution").AddComponent<AdjustIoController>();
  (void)attribution;
  save_->LoadSave();
  // The currency is a temporary that is gone after this line; the total lives in PlayerStats and
  // does not depend on it.
  CurrencyCoin().Add(600);
  EXPECT_EQ(stats_->TotalCoinCount(), 600u);
  EXPECT_TRUE(AttributionService::TrackedEvents().empty()) << "not before the service started";
  // The gain was made before this event, so the milestone found afterwards must have been kept and
  // sent on, not crossed again.
  AppStartController::OnAppStartFinished.Raise();
  ASSERT_TRUE(AttributionService::IsStarted());
  EXPECT_EQ(AttributionService::TrackedEvents(),
            std::vector<std::string>{AdjustIoController::EventToken(Event::CoinTotal500)});
}

TEST_F(PlayerStatsFeedTest, Gains_StopReachingADisabledComponent) {
  save_->LoadSave();
  // Disabling comes after the load, so the missing 700 can only be due to the disabled component
  // and not to an unloaded save.
  stats_->SetEnabled(false);
  CurrencyCoin().Add(700);
  EXPECT_EQ(stats_->TotalCoinCount(), 0u);
}

TEST_F(PlayerStatsFeedTest, ReportCurrencyTotals_TakesTheServersDiamondTotalWhenItHasOne) {
  Scripts::Server::BaseResponseDataStruct answer;
  stats_->SetTotalDiamondCount(80);
  // A total of -1 means that the server has none, and the local 80 stays.
  answer.UserResponseData.TotalGold = -1;
  stats_->ReportCurrencyTotals(answer);
  EXPECT_EQ(stats_->TotalDiamondCount(), 80u);
  // The server's figure replaces the local one even when it is lower: 80 becomes 12, neither the
  // larger of the two nor their sum of 92.
  answer.UserResponseData.TotalGold = 12;
  stats_->ReportCurrencyTotals(answer);
  EXPECT_EQ(stats_->TotalDiamondCount(), 12u);
}

TEST_F(PlayerStatsFeedTest, InstallationDate_IsTakenOnlyOnceTheClockHasTheServersTime) {
  // Start-up finishes before the time server answered: the clock counts up from the unset date.
  TimeController::ServerTimeIsAvailable = false;
  TimeController::CurrentUTCTimeLegacy = DateTime(1, 1, 1, 0, 0, 40);
  AppStartController::OnAppStartFinished.Raise();
  TimeController::OnTickAction.Raise();
  // Nothing at all may be stored yet, since an existing key would count as a date already taken
  // and block the real one.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(PlayerStats::AppInstallationKey));
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), TimeController::NullDateTime);
  // The device's clock stands in while the time server is out of reach; it is not taken.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 3, 1, 9, 0, 0);
  TimeController::OnTickAction.Raise();
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(PlayerStats::AppInstallationKey));

  // The first tick with the server's time takes it, and later ticks keep it.
  TimeController::ServerTimeIsAvailable = true;
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 3, 2, 10, 0, 0);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), DateTime(2026, 3, 2, 10, 0, 0));
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 3, 2, 10, 0, 1);
  TimeController::OnTickAction.Raise();
  // A second start-up finish must keep the date as well, because both this event and the tick are
  // able to take it.
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_EQ(stats_->AppInstallationDateTimeUtc(), DateTime(2026, 3, 2, 10, 0, 0));
}

// No tick is raised here: with the server's time present, the end of start-up is enough on its
// own.
TEST_F(PlayerStatsFeedTest, InstallationDate_IsTakenAtStartUpFinishWhenTheClockIsSynced) {
  TimeController::ServerTimeIsAvailable = true;
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 5, 1, 8, 30, 0);
  AppStartController::OnAppStartFinished.Raise();
  // The date is stored as Unix seconds in UTC: midnight of 1 May 2026 is 1777593600, and 8:30 adds
  // 30600.
  EXPECT_EQ(platform::PlayerPrefs::GetInt64(PlayerStats::AppInstallationKey), 1777624200);
}

TEST_F(PlayerStatsFeedTest, ReturningPlayer_KeepsTheStoredInstallationDate) {
  // Everything needed for taking a date is in place below, so only the key that already exists
  // keeps the older value from being replaced.
  platform::PlayerPrefs::SetInt64(PlayerStats::AppInstallationKey, 1700000000);
  TimeController::ServerTimeIsAvailable = true;
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 5, 1, 8, 30, 0);
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_EQ(platform::PlayerPrefs::GetInt64(PlayerStats::AppInstallationKey), 1700000000);
}

}  // namespace
