// The offers' save-game records: joined influencer lotteries, the partner daily task and the
// used app offers with their expiry.
#include <gtest/gtest.h>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "offers/AppOfferController.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/InfluencerController.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::DateTime;
using platform::PlayerPrefs;

// Round-trips joined lotteries, a daily task and used app offers through PlayerPrefs and checks
// the JSON stored in between. Each test adds a controller to a new "Offers" object, fills it,
// calls SaveValues and reads the stored string. It then empties the controller's memory before
// LoadValues, so what turns up afterwards must have come from the store. Expiry is judged against
// TimeController's static clock, which the tests set by hand first.
class SavedOfferStateTest : public savegame_test::SaveGameTestApp {
 protected:
  template <typename T>
  T& Add() {
    return scene_->CreateGameObject("Offers").AddComponent<T>();
  }
};

TEST_F(SavedOfferStateTest, Influencer_JoinedLotteriesInJoiningOrderWithoutDuplicates) {
  auto& influencer = Add<Scripts::InfluencerController>();
  influencer.RegisterInfluencerQuizLotteryJoined("b");
  influencer.RegisterInfluencerQuizLotteryJoined("a");
  // The second "b" neither adds an entry nor moves the first one, so the stored order stays b, a.
  influencer.RegisterInfluencerQuizLotteryJoined("b");
  influencer.SaveValues();
  EXPECT_EQ(PlayerPrefs::GetString("InfluencerSave"), R"({"joinedInfluencerLotteries":["b","a"]})");
  influencer.joinedInfluencerLotteries.clear();
  PlayerPrefs::SetString("InfluencerSave", "");
  influencer.LoadValues();
  EXPECT_TRUE(influencer.joinedInfluencerLotteries.empty()) << "an empty text leaves the list";
  PlayerPrefs::SetString("InfluencerSave", R"({"joinedInfluencerLotteries":["x"]})");
  influencer.LoadValues();
  EXPECT_TRUE(influencer.HasJoinedInfluencerQuizLottery("x"));
  // Ids are compared case-sensitively: a stored "x" does not count as "X".
  EXPECT_FALSE(influencer.HasJoinedInfluencerQuizLottery("X"));
}

TEST_F(SavedOfferStateTest, FyberDailyTask_StoresTheTaskWithItsOfferInline) {
  auto& controller = Add<Scripts::FyberDailyTaskController>();
  auto task = std::make_shared<Scripts::FyberDailyTask>();
  // 1772445600 is 2026-03-02 10:00:00 UTC, the start that the IsOutdated checks below are measured
  // from.
  task->StartDateTimeUnixStamp = 1772445600;
  task->State = Scripts::FyberDailyTask::FyberDailyTaskState::UserStartedAppTask;
  task->AppOfTheDayData = std::make_shared<Offerwall::AppOfTheDayData>(
      Offerwall::OfferwallEntry::Fyber, "Game", "https://click", "https://icon", "o1", "o1", true,
      1, 300, "Play it", 300);
  controller.SetFyberDailyTask(task);
  controller.SaveValues();
  const platform::JsonValue saved =
      platform::Json::ParseObject(PlayerPrefs::GetString("FyberDailyTask"));
  std::vector<std::string> keys;
  // The keys are collected in iteration order and compared as a list, so the test fixes the order
  // of the fields as well as their names.
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"StartDateTimeUnixStamp", "State", "AppOfTheDayData",
                                            "DrawDateTimeUnixStamp", "IsReported"}));
  // The offer is nested as an object with 14 fields, and its enum is written as a number, 1 for
  // Fyber.
  EXPECT_EQ(saved["AppOfTheDayData"].size(), 14u);
  EXPECT_EQ(saved["AppOfTheDayData"]["OfferwallType"], 1);

  controller.SetFyberDailyTask(nullptr);
  controller.LoadValues();
  auto loaded = controller.CurrentFyberDailyTask();
  // An assert rather than an expect, since the lines below dereference the pointer.
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->State, Scripts::FyberDailyTask::FyberDailyTaskState::UserStartedAppTask);
  EXPECT_EQ(loaded->AppOfTheDayData->Title, "Game");
  EXPECT_EQ(loaded->AppOfTheDayData->RewardValue, 300);

  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 3, 2, 23, 0, 0);
  EXPECT_FALSE(loaded->IsOutdated());
  // One minute past midnight is only about 14 hours after the 10:00 start, yet the task is
  // outdated, while 23:00 on the first day was still in time.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 3, 3, 0, 1, 0);
  EXPECT_TRUE(loaded->IsOutdated());
}

TEST_F(SavedOfferStateTest, UsedAppOffers_ExpireOnLoadAfterTheConfiguredHours) {
  auto& offers = Add<Scripts::AppOfferController>();
  const DateTime now(2026, 3, 10, 12, 0, 0);
  TimeController::CurrentUTCTimeLegacy = now;
  auto entry = [&](const char* id, double hoursAgo) {
    Scripts::TrackedAppOffer offer;
    offer.Type = Offerwall::OfferwallEntry::AyeTStudios;
    offer.OfferId = id;
    offer.Title = id;
    offer.UnixTimestamp = Scripts::Helpers::UnixTimestampFromDateTime(now.AddHours(-hoursAgo));
    return offer;
  };
  // The limit is inclusive: an offer exactly 72 hours old is dropped, one of 71.9 hours, six
  // minutes younger, stays.
  offers.usedAppOffers.AppOffers = {entry("old", 72.0), entry("almost", 71.9), entry("new", 1.0)};
  offers.SaveValues();
  const std::string text = PlayerPrefs::GetString("UsedAppOffers");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the timestamp open. It also shows that saving still writes the expired "old" entry;
  // loading is what drops it.
  EXPECT_EQ(
      text.rfind(R"({"AppOffers":[{"Type":10,"OfferId":"old","Title":"old","UnixTimestamp":)", 0),
      0u)
      << text;

  offers.usedAppOffers.AppOffers.clear();
  offers.LoadValues();
  ASSERT_EQ(offers.usedAppOffers.AppOffers.size(), 2u);
  EXPECT_EQ(offers.usedAppOffers.AppOffers[0].OfferId, "almost");
  EXPECT_EQ(offers.usedAppOffers.AppOffers[1].OfferId, "new");

  PlayerPrefs::DeleteKey("UsedAppOffers");
  offers.LoadValues();
  EXPECT_EQ(offers.usedAppOffers.AppOffers.size(), 2u) << "no stored memory: nothing happens";
}

}  // namespace
