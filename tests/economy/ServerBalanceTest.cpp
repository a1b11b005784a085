// Every answer that sets a balance from the server's figure, answered by a loopback backend while
// a reward banner still waits to pay: the balance shows the server's figure less what the banner
// holds, and once the banner has paid it equals the server's figure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeController.h"
#include "economy/DailyRewardController.h"
#include "economy/ServerBalance.h"
#include "offers/OfferwallController.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Notification::InappNotificationController;
using SlotState = ConverterSlot::SlotState;

// Starting and collecting conversions both post to this path, so method and path do not tell them
// apart. Each test registers the answer for the action it sends.
constexpr const char* kActionsPath = "/api//actions";
const platform::DateTime kNow(2026, 3, 2, 12, 0, 0);

// Adds banners, offers and daily rewards to the backend test app and fixes the clock, so that a
// balance can be compared before and after a waiting reward pays.
class ServerBalanceTest : public economy_test::EconomyBackendTestApp {
 protected:
  // The base class goes first because it creates the objects used here. The card rows are then
  // replaced before LoadValues, which sizes the slots from them.
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    TimeController::CurrentUTCTimeLegacy = kNow;
    balancing_->DiamondCardData.clear();
    for (int level = 0; level < 4; ++level) {
      DiamondCardData card;
      card.Level = level;
      // Every level costs 100 coins, so starting one conversion has the same price whichever level
      // is active.
      card.CoinRequirement = 100;
      card.DiamondOutcome = 3 + level;
      card.DurationInMinutes = 60;
      balancing_->DiamondCardData.push_back(card);
    }
    converter_->LoadValues();
    root_->AddComponent<InappNotificationController>();
    root_->AddComponent<Offerwall::OfferwallController>();
    daily_ = &root_->AddComponent<Scripts::DailyRewardController>();
    // The answers below report an energy of 5 at most, which is exactly this cap.
    energy_->EnergyCap = 5;
  }
  void TearDown() override {
    // The clock override is static and outlives the test, so it is reset here or later tests would
    // run at kNow.
    TimeController::CurrentUTCTimeLegacy = platform::DateTime{};
    EconomyBackendTestApp::TearDown();
  }

  // A banner the server has booked already and that pays when the player dismisses it.
  static void QueueBanner(RewardType type, int value) {
    InappNotificationController::Notification n;
    n.Source = Notification::RewardSource::Accumulated;
    n.Reward = std::make_shared<Reward>(type, value);
    // With this flag the value is paid on dismissal and not when the banner is queued. Until then
    // it counts as held back from the server's figure.
    n.PayoutRewardOnDismiss = true;
    InappNotificationController::ShowInappRewardNotification(std::move(n));
  }
  // The player dismisses every waiting banner.
  static void DismissAllBanners() {
    // The stack is read again on every pass, so banners queued by an answer are dismissed too. The
    // loop relies on each raised event taking a banner off.
    while (!InappNotificationController::RewardNotificationStack().empty())
      Notification::UiInappNotification::OnNotificationStatusChanged.Raise(false);
  }
  // Add takes a difference, so the current amount is subtracted first: going from 10 to 4 adds -6.
  static void SetAmount(Currency& c, int amount) { c.Add(amount - c.Amount()); }

  Scripts::DailyRewardController* daily_ = nullptr;
};

// Declared ahead because the two types need each other: a case's send takes the fixture, and the
// fixture takes AnswerCase as its parameter.
class ServerBalanceAnswerTest;

// One server answer with the balances expected around it. In each currency the shown amount is the
// server's figure less what waiting banners will pay, and the server amount is reached once they
// have paid.
struct AnswerCase {
  const char* name;
  RewardType bannerType;
  int bannerValue;
  int localCoins, localEnergy;
  // Registers the backend's answer first and then sends the request that receives it.
  std::function<void(ServerBalanceAnswerTest&)> send;
  int shownCoins, shownEnergy;    // right after the answer
  int serverCoins, serverEnergy;  // once every banner has paid
};

// The send lambdas are not members and cannot reach the protected fields of the base, so this
// class offers them public access.
class ServerBalanceAnswerTest : public ServerBalanceTest,
                                public ::testing::WithParamInterface<AnswerCase> {
 public:
  // The HTTP status is 200 in every case. The status inside the body is a separate value, such as
  // 1700 for refills.
  void Answer(const char* method, const char* path, const std::string& body) {
    peer_.Answer(method, path, 200, body);
  }
  void BusySlot() {
    ConverterSlot& slot = *converter_->GetConverterSlotById(0);
    // A finished slot whose end time is already reached gives the collecting call something to
    // send.
    slot.State = SlotState::Finshed;
    slot.EndTimeUtc = kNow;
  }
  auto* PreOfferwall() { return preOfferwall_; }
  auto* CurrencyChannel() { return currencyChannel_; }
  auto* User() { return user_; }
  auto* Converter() { return converter_; }
};

// The local amounts and the banner have to be in place before the request, since the answer is
// reduced by what is waiting when it is applied. Settle then lets the answer arrive before any
// balance is read.
TEST_P(ServerBalanceAnswerTest, ShowsTheServersFigureLessTheWaitingBanner) {
  const AnswerCase& c = GetParam();
  SetAmount(Coins(), c.localCoins);
  SetAmount(Energy(), c.localEnergy);
  QueueBanner(c.bannerType, c.bannerValue);
  c.send(*this);
  Settle();

  EXPECT_EQ(Coins().Amount(), c.shownCoins);
  EXPECT_EQ(Energy().Amount(), c.shownEnergy);
  // Paying the banners must land exactly on the server's figure. Had the answer been applied in
  // full, the banner's value would now be counted twice.
  DismissAllBanners();
  EXPECT_EQ(Coins().Amount(), c.serverCoins) << "nothing counted twice";
  EXPECT_EQ(Energy().Amount(), c.serverEnergy) << "nothing counted twice";
  EXPECT_LE(Energy().Amount(), energy_->EnergyCap);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServerBalanceAnswerTest,
    ::testing::Values(
        // The server held 700 coins with 300 in the banner; the refill costs 25 and adds 3
        // energy, paid by its own banner.
        AnswerCase{"CoinRefill", RewardType::Coins, 300, 400, 2,
                   [](ServerBalanceAnswerTest& t) {
                     // Coins show 675 - 300 = 375. Energy shows 5 - 3 = 2 because the refill's own
                     // banner holds the 3 added, and dismissing both banners gives 675 and 5.
                     t.Answer("PUT", "/api/user/energy",
                              R"({"status": 1700, "data": {"added_energy": 3,
                                  "user": {"coins": 675, "energy": 5}}})");
                     t.PreOfferwall()->SendEnergyRestoreWithCoins();
                   },
                   375, 2, 675, 5},
        AnswerCase{"ConverterStart", RewardType::Coins, 300, 900, 0,
                   [](ServerBalanceAnswerTest& t) {
                     // The answer replaces the local 900 with 1100 - 300 = 800, and the banner
                     // then brings it to 1100.
                     t.Answer("POST", kActionsPath,
                              R"({"status": 200, "data": {"successful_actions": 1,
                                  "active_slots": 1, "user": {"coins": 1100}}})");
                     t.CurrencyChannel()->SendStartMassConvertGold(1);
                   },
                   800, 0, 1100, 0},
        AnswerCase{"ConverterEnd", RewardType::Coins, 300, 900, 0,
                   [](ServerBalanceAnswerTest& t) {
                     // The slot must be busy before collecting. The shown amount is 1200 - 300 =
                     // 900, equal to the local one, so only the final 1200 would reveal a wrongly
                     // counted banner.
                     t.BusySlot();
                     t.Answer("POST", kActionsPath,
                              R"({"status": 200, "data": {"successful_actions": 1,
                                  "active_slots": 0, "user": {"coins": 1200}}})");
                     t.Converter()->CollectAllWorkingDiamondSlots();
                   },
                   900, 0, 1200, 0},
        // A coin refill's energy banner waits; the offer refill's answer counts it already.
        AnswerCase{"OfferRefill", RewardType::Energy, 3, 0, 1,
                   [](ServerBalanceAnswerTest& t) {
                     // The answer reports no coins, so these stay at 0. Energy goes from 1 to 5 -
                     // 3 = 2, and to 5 after the banner.
                     t.Answer("POST", "/api/energies/refills/offers",
                              R"({"status": 1700, "data": {"user": {"energy": 5}}})");
                     t.User()->RefillEnergyForCompletedFyberOffer();
                   },
                   0, 2, 0, 5},
        // A watched video's energy arrives through the finished-offer list.
        AnswerCase{"VideoRefill", RewardType::Energy, 3, 0, 1,
                   [](ServerBalanceAnswerTest& t) {
                     // The listed transaction of 1 is not added on top of the reported energy: 5 -
                     // 3 = 2 is shown, and 5 after the banner.
                     t.Answer("GET", "/api/offer/list",
                              R"({"status": 0, "data": {"transactions": [{"transactionId": "v1",
                                  "amount": 1, "type": "fyber_video_energy", "currency": "energy"}],
                                  "user": {"coins": 0, "gold": 0, "energy": 5,
                                  "converter_coins": 0}}})");
                     t.PreOfferwall()->GetFinishedOffers();
                   },
                   0, 2, 0, 5},
        AnswerCase{"FinishedOfferList", RewardType::Coins, 300, 400, 0,
                   [](ServerBalanceAnswerTest& t) {
                     // Even with no transactions the list carries balances, and these are applied:
                     // 700 - 300 = 400.
                     t.Answer("GET", "/api/offer/list",
                              R"({"status": 0, "data": {"transactions": [],
                                  "user": {"coins": 700, "gold": 0, "energy": 0,
                                  "converter_coins": 0}}})");
                     t.PreOfferwall()->GetFinishedOffers();
                   },
                   400, 0, 700, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerBalanceTest, AnUnclaimedDailyRewardIsHeldBackUntilItsClaim) {
  SetAmount(Coins(), 200);
  // The server has booked the 50 already: 200 + 50, less the 100 for one conversion, is the 150 it
  // answers below. The local balance gets the 50 only with the claim.
  daily_->ShowDailyReward(std::make_shared<Reward>(RewardType::Coins, 50));
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 1,
                   "user": {"coins": 150}}})");
  currencyChannel_->SendStartMassConvertGold(1);
  Settle();
  EXPECT_EQ(Coins().Amount(), 100) << "the server's 150 less the 50 of the open dialog";
  // The call to action is the claim. It pays the 50 and so closes the gap to the server's figure.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::DailyReward));
  EXPECT_EQ(Coins().Amount(), 150);
}

TEST_F(ServerBalanceTest,
       ADailyRewardClosedWithoutItsClaimIsNeverBookedLocallyButComesWithTheNextFigure) {
  SetAmount(Coins(), 200);
  // Two ways for the dialog to go without a claim: it is closed, or another feedback screen takes
  // its place. Both must drop the pending reward.
  const std::vector<std::function<void()>> puttingAside = {
      [] {
        UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(UI::FeedbackScreenType::DailyReward);
      },
      [this] { feedback_->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughCoins); },
  };
  int server = 200;
  for (size_t i = 0; i < puttingAside.size(); ++i) {
    SCOPED_TRACE(i);
    daily_->ShowDailyReward(std::make_shared<Reward>(RewardType::Coins, 50));
    // The server books the reward when it is shown, so its figure runs 50 ahead of the local
    // balance: 250 against 200 in the first pass, 300 against 250 in the second.
    server += 50;
    puttingAside[i]();
    EXPECT_FALSE(daily_->HasPendingReward());
    // A claim that arrives late finds no pending reward, so it must not pay.
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::DailyReward));
    EXPECT_EQ(Coins().Amount(), server - 50) << "a later call to action books nothing";
    // Target works out the balance to show without changing it. Were the dropped reward still held
    // back, this would give 50 less than the server's figure.
    EXPECT_EQ(ServerBalance::Target(CurrencyType::Coin, server), server) << "nothing held back";
    Coins().Add(50);  // the next figure of the server
  }
}

TEST_F(ServerBalanceTest, AFigureNotReportedChangesNothingAndNoTargetGoesBelowZero) {
  SetAmount(Coins(), 40);
  QueueBanner(RewardType::Coins, 300);
  // A negative figure means that the server did not report one. Apply then returns false and
  // leaves the 40 coins alone.
  EXPECT_FALSE(ServerBalance::Apply(Coins(), -1));
  EXPECT_EQ(Coins().Amount(), 40);
  // 100 less the waiting 300 would be -200, so the balance stops at 0 and the call still counts as
  // applied.
  EXPECT_TRUE(ServerBalance::Apply(Coins(), 100));
  EXPECT_EQ(Coins().Amount(), 0);
  // The 300 coin banner is still waiting here, yet it lowers coins alone, because amounts are held
  // back per currency.
  EXPECT_EQ(ServerBalance::Target(CurrencyType::DepotCoin, 80), 80) << "no banner pays depot coins";
}

}  // namespace
