// Crediting of finished-offer answers: the balances end at the server's figures less what the
// player has not been shown, each new transaction queues its banner once, and every answer is
// announced and marks the first answer as handled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "offers/OfferwallController.h"
#include "platform/Json.h"
#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace com::ondrel::Velmora;
using Notification::InappNotificationController;
using Notification::RewardSource;
using Offerwall::OfferwallController;

// A comparable snapshot of one queued reward notification. The defaulted equality lets whole
// queues be compared as vectors, order included; pays tells whether dismissing the banner credits
// the reward.
struct Banner {
  RewardSource source;
  RewardType type;
  int value;
  bool pays;
  bool operator==(const Banner&) const = default;
};

// Lets gtest print readable values when a comparison fails. It has to sit in the same namespace as
// Banner to be found by argument-dependent lookup; the enums are printed as their numbers.
std::ostream& operator<<(std::ostream& os, const Banner& b) {
  return os << "{source " << static_cast<int>(b.source) << ", type " << static_cast<int>(b.type)
            << ", " << b.value << (b.pays ? ", pays}" : ", no pay}");
}

// The zero defaults let a case write {} for an account with nothing in it, and leave later fields
// out.
struct Balances {
  int coins = 0;
  int diamonds = 0;
  int energy = 0;
  int depotCoins = 0;
  bool operator==(const Balances&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Balances& b) {
  return os << "{coins " << b.coins << ", diamonds " << b.diamonds << ", energy " << b.energy
            << ", depot " << b.depotCoins << "}";
}

// Feeds answers straight to the controller and observes three results: the shared balances, the
// notification queue and the two static events.
class FinishedOffersCreditingTest : public testing_support::EngineTest {
 protected:
  FinishedOffersCreditingTest() {
    auto& root = SceneRef().CreateGameObject("Offers");
    root.AddComponent<InappNotificationController>();
    controller_ = &root.AddComponent<OfferwallController>();
    // Counts announcements whatever the flag says; the diamond test looks at the flag itself.
    subscriptions_ += OfferwallController::OnReceiveReward.Subscribe([this](bool) { ++answers_; });
    subscriptions_ += OfferwallController::OnFinishedOfferReceived.Subscribe(
        [this](const Payout::FinishedOfferData& offer) {
          handled_.push_back(offer.TransactionId);
        });
  }

  static Currency& Coins() { return Currency::GetShared(CurrencyType::Coin); }

  // Balances are changed through Add, so the difference to the current amount is added. Going from
  // 10 to 900 adds 890, and a target below the current amount adds a negative number. The result
  // does not depend on what the balance was before.
  static void SetBalances(const Balances& b) {
    Coins().Add(b.coins - Coins().Amount());
    Currency::GetShared(CurrencyType::Diamond)
        .Add(b.diamonds - Currency::GetShared(CurrencyType::Diamond).Amount());
    Currency::GetShared(CurrencyType::Energy)
        .Add(b.energy - Currency::GetShared(CurrencyType::Energy).Amount());
    Currency::GetShared(CurrencyType::DepotCoin)
        .Add(b.depotCoins - Currency::GetShared(CurrencyType::DepotCoin).Amount());
  }
  // The values are listed in the field order of Balances; swapping two of them would still
  // compile.
  static Balances CurrentBalances() {
    return {Coins().Amount(), Currency::GetShared(CurrencyType::Diamond).Amount(),
            Currency::GetShared(CurrencyType::Energy).Amount(),
            Currency::GetShared(CurrencyType::DepotCoin).Amount()};
  }
  // Copies the queue into plain values in its own order. A notification without a reward becomes
  // type None with value 0 instead of dereferencing a null pointer.
  static std::vector<Banner> QueuedBanners() {
    std::vector<Banner> out;
    for (const auto& n : InappNotificationController::RewardNotificationStack())
      out.push_back({n.Source, n.Reward ? n.Reward->rewardType : RewardType::None,
                     n.Reward ? n.Reward->rewardValue : 0, n.PayoutRewardOnDismiss});
    return out;
  }
  void Receive(const std::string& text) {
    bool ok = false;
    const platform::JsonValue data = platform::Json::Parse(text, &ok);
    // A fatal assertion leaves only this helper, so malformed text never reaches the controller,
    // but the calling test carries on and its later expectations may fail too.
    ASSERT_TRUE(ok) << text;
    controller_->ReceivedFinishedOffers(data);
  }

  OfferwallController* controller_ = nullptr;
  engine::Subscriptions subscriptions_;
  int answers_ = 0;
  std::vector<std::string> handled_;
};

// One row of the answer table: the state before, a single answer, and everything expected after
// it.
struct AnswerCase {
  // Becomes the last part of the gtest name, so it must be unique in the table and consist of
  // letters, digits or underscores.
  const char* name;
  Balances before;
  // Coins of a pay-on-dismiss banner already waiting when the answer arrives (0: none).
  int waitingBannerCoins;
  const char* answer;
  // The server's figure less whatever is still to be shown: 530 coins with a 30-coin banner queued
  // gives 500. A figure that is absent or of the wrong type leaves that one balance at its value
  // in before.
  Balances after;
  // The complete queue in order, including the waiting banner if the case has one.
  std::vector<Banner> banners;
  // A line the log has to contain. Null skips the check; it does not demand a silent log.
  const char* logLine;
};

// Whether an amount is held back does not follow from the pays flag. The two quiz tasks share a
// 25-coin banner that does not pay, yet coins end at 100 - 25 = 75, while energy banners that do
// not pay leave the full server figure. The daily reward is held back with no banner at all: 550 -
// 50 = 500. A negative amount is not held back, or -40 would turn 200 into 240. The logged count
// covers every array element, so the row with six invalid entries and one good one reports 7.
const AnswerCase kAnswerCases[] = {
    {"EmptyObjectChangesNothing", {10, 1, 2, 3}, 0, "{}", {10, 1, 2, 3}, {}, nullptr},
    {"FreshAccountTakesTheServerBalances",
     {},
     0,
     R"({"user": {"coins": 200, "gold": 3, "energy": 5, "converter_coins": 40}})",
     {200, 3, 5, 40},
     {},
     nullptr},
    {"BalancesAlsoGoDown",
     {900, 9, 9, 90},
     0,
     R"({"transactions": [], "user": {"coins": 200, "gold": 3, "energy": 5, "converter_coins": 40}})",
     {200, 3, 5, 40},
     {},
     "ReceivedFinishedOffers_Count: 0"},
    {"MissingFigureKeepsTheLocalBalance",
     {50, 4, 3, 2},
     0,
     R"({"user": {"energy": 5}})",
     {50, 4, 5, 2},
     {},
     nullptr},
    {"OfferCoinsWaitForTheirBanner",
     {},
     0,
     R"({"transactions": [{"transactionId": "t1", "amount": 30, "type": "fyber", "currency": "coins"}],
         "user": {"coins": 530, "gold": 0, "energy": 5, "converter_coins": 0}})",
     {500, 0, 5, 0},
     {{RewardSource::Accumulated, RewardType::Coins, 30, true}},
     "ReceivedFinishedOffers: fyber with 30 Coins"},
    {"WaitingBannerCoinsAreHeldBack",
     {},
     40,
     R"({"user": {"coins": 200, "gold": 0, "energy": 5, "converter_coins": 0}})",
     {160, 0, 5, 0},
     {{RewardSource::Fyber, RewardType::Coins, 40, true}},
     nullptr},
    {"DailyRewardCoinsAreLeftToItsDialog",
     {},
     0,
     R"({"transactions": [{"transactionId": "d1", "amount": 50, "type": "daily_reward", "currency": "coins"}],
         "user": {"coins": 550}})",
     {500, 0, 0, 0},
     {},
     nullptr},
    {"PlainVideoCoinsShowAtOnce",
     {},
     0,
     R"({"transactions": [{"transactionId": "v1", "amount": 20, "type": "fyber_video", "currency": "coins"}],
         "user": {"coins": 220}})",
     {220, 0, 0, 0},
     {},
     nullptr},
    {"NegativeCustomAmountEndsAtTheServerFigure",
     {},
     0,
     R"({"transactions": [{"transactionId": "c1", "amount": -40, "type": "custom", "currency": "coins"}],
         "user": {"coins": 200}})",
     {200, 0, 0, 0},
     {},
     "Unknown finished offer type 'custom'"},
    {"AppRatingBannerQueuedDuringTheAnswerIsHeldBack",
     {},
     0,
     R"({"transactions": [{"transactionId": "r1", "amount": 25, "type": "app_rating", "currency": "coins"}],
         "user": {"coins": 125}})",
     {100, 0, 0, 0},
     {{RewardSource::AppRating, RewardType::Coins, 25, true}},
     nullptr},
    {"DailyTasksOfOneSubTypeShareOneBanner",
     {},
     0,
     R"({"transactions": [
          {"transactionId": "q1", "amount": 10, "type": "daily_task", "sub_type": "quiz", "currency": "coins"},
          {"transactionId": "q2", "amount": 15, "type": "daily_task", "sub_type": "quiz", "currency": "coins"}],
         "user": {"coins": 100}})",
     {75, 0, 0, 0},
     {{RewardSource::DailyTaskQuiz, RewardType::Coins, 25, false}},
     nullptr},
    {"VideoEnergyBannerNeverPays",
     {},
     0,
     R"({"transactions": [{"transactionId": "e1", "amount": 2, "type": "fyber_video_energy", "currency": "energy"}],
         "user": {"energy": 7}})",
     {0, 0, 7, 0},
     {{RewardSource::EnergyRestoreWithVideo, RewardType::Energy, 2, false}},
     nullptr},
    {"OfferwallEnergyBannerNeverPays",
     {},
     0,
     R"({"transactions": [{"transactionId": "e2", "amount": 3, "type": "fyber_energy", "currency": "energy"}],
         "user": {"energy": 8}})",
     {0, 0, 8, 0},
     {{RewardSource::EnergyRestoreWithOfferwall, RewardType::Energy, 3, false}},
     nullptr},
    {"UnknownCurrencyCountsNothing",
     {},
     0,
     R"({"transactions": [{"transactionId": "u1", "amount": 30, "type": "fyber", "currency": "euro"}],
         "user": {"coins": 90}})",
     {90, 0, 0, 0},
     {},
     "Unknown currency type"},
    {"TransactionsThatAreNoArrayAreIgnored",
     {},
     0,
     R"({"transactions": {"transactionId": "x", "amount": 30, "type": "fyber", "currency": "coins"},
         "user": {"coins": 60}})",
     {60, 0, 0, 0},
     {},
     nullptr},
    {"UserThatIsNoObjectCorrectsNothing",
     {10, 1, 2, 3},
     0,
     R"({"user": "coins=200"})",
     {10, 1, 2, 3},
     {},
     "OfferwallController | Ignored \"user\": expected an object, got string"},
    {"FigureOfTheWrongTypeKeepsTheLocalBalance",
     {10, 0, 0, 0},
     0,
     R"({"user": {"coins": "200", "energy": 4}})",
     {10, 0, 4, 0},
     {},
     nullptr},
    {"InvalidTransactionsAreSkipped",
     {},
     0,
     R"({"transactions": [{"amount": 30, "type": "fyber", "currency": "coins"},
                          {"transactionId": "n1", "amount": 30, "currency": "coins"},
                          {"transactionId": "", "amount": 30, "type": "fyber", "currency": "coins"},
                          "t4", null, 7,
                          {"transactionId": "ok", "amount": 5, "type": "tapjoy", "currency": "coins"}],
         "user": {"coins": 50}})",
     {45, 0, 0, 0},
     {{RewardSource::Accumulated, RewardType::Coins, 5, true}},
     "ReceivedFinishedOffers_Count: 7"},
};

// Adds the table row as a parameter while keeping the fixture's helpers, so the balances and
// events start out as in the plain tests.
class FinishedOffersAnswerTest : public FinishedOffersCreditingTest,
                                 public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FinishedOffersAnswerTest, BalancesBannersAndAnnouncement) {
  const AnswerCase& c = GetParam();
  // The starting state comes first, then the waiting banner, then the answer: the controller has
  // to find both in place when it works out what to hold back.
  SetBalances(c.before);
  if (c.waitingBannerCoins > 0)
    InappNotificationController::ShowInappRewardNotification(
        {RewardSource::Fyber,
         std::make_shared<Reward>(RewardType::Coins, c.waitingBannerCoins),
         true,
         {}});
  // The flag is static. If it were already set, the check after the answer would pass without
  // proving anything, so the test stops here instead.
  ASSERT_FALSE(OfferwallController::LoadedInitialFinishedOffers);

  Receive(c.answer);

  EXPECT_EQ(CurrentBalances(), c.after);
  EXPECT_EQ(QueuedBanners(), c.banners);
  // One announcement per answer, even for an empty object or one whose transactions are all
  // ignored.
  EXPECT_EQ(answers_, 1);
  EXPECT_TRUE(OfferwallController::LoadedInitialFinishedOffers);
  if (c.logLine) {
    EXPECT_TRUE(engine::Log::Contains(c.logLine)) << c.logLine;
  }
}

// The name function replaces the default numeric suffixes, so a failing row is reported by its
// name, for example EmptyObjectChangesNothing.
INSTANTIATE_TEST_SUITE_P(Answers, FinishedOffersAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A coin refill's energy waits in its pay-on-dismiss banner while the server already counts it:
// a finished-offer answer in between must not credit it a second time.
TEST_F(FinishedOffersCreditingTest, EnergyWaitingInARefillBannerIsHeldBackAndPaidOnceOnDismiss) {
  SetBalances({100, 0, 0, 0});
  // The 5 energy is only promised at this point: the balance stays at 0 until the banner is
  // dismissed, as the flag true asks for payment on dismissal.
  InappNotificationController::ShowInappRewardNotification(
      {RewardSource::EnergyRestoreWithCoins, std::make_shared<Reward>(RewardType::Energy, 5), true, {}});
  Receive(R"({"transactions": [], "user": {"coins": 100, "energy": 6}})");
  EXPECT_EQ(CurrentBalances(), (Balances{100, 0, 1, 0})) << "the server's 6 less the 5 in the banner";
  // Raising the static event directly stands in for the banner's own closing. The payout adds the
  // 5 to the 1 already credited, which reaches the server's 6.
  Notification::UiInappNotification::OnNotificationStatusChanged.Raise(false);  // the banner goes
  EXPECT_EQ(CurrentBalances(), (Balances{100, 0, 6, 0}));
  // The same figures again, now with an empty queue: 6 - 0 = 6. Holding back a paid banner would
  // drop the balance to 1 again.
  Receive(R"({"transactions": [], "user": {"coins": 100, "energy": 6}})");
  EXPECT_EQ(CurrentBalances(), (Balances{100, 0, 6, 0})) << "nothing is held back once it is paid";
}

// Covers both kinds of repetition: t1 is listed twice within one answer, and the whole answer
// arrives twice.
TEST_F(FinishedOffersCreditingTest, RepeatedTransactionIsCreditedOnce) {
  const char* answer =
      R"({"transactions": [{"transactionId": "t1", "amount": 30, "type": "fyber", "currency": "coins"},
                           {"transactionId": "t1", "amount": 30, "type": "fyber", "currency": "coins"}],
          "user": {"coins": 530}})";
  Receive(answer);
  Receive(answer);

  // The second answer finds t1 remembered: no new banner, and the balance now holds all but
  // the 30 coins still waiting in the first banner.
  EXPECT_EQ(QueuedBanners(),
            (std::vector<Banner>{{RewardSource::Accumulated, RewardType::Coins, 30, true}}));
  // 530 - 30 = 500 after both answers. Counting the duplicate as well would hold back 60 and leave
  // 470.
  EXPECT_EQ(Coins().Amount(), 500);
  EXPECT_EQ(handled_, std::vector<std::string>{"t1"});
  // The controller keeps one record for t1, which is what later deliveries are compared with.
  EXPECT_EQ(controller_->FinishedOffers().size(), 1u);
  // The second answer is announced even though it brought no new transaction.
  EXPECT_EQ(answers_, 2);
}

// With nothing to credit and no banner to queue, the transaction id alone has to stop the repeats.
// This also holds for custom, a type the controller logs as unknown: it is remembered like the
// others.
TEST_F(FinishedOffersCreditingTest, ZeroAmountIsRememberedAndHandledOnce) {
  const char* answer =
      R"({"transactions": [{"transactionId": "z1", "amount": 0, "type": "tapjoy", "currency": "coins"},
                           {"transactionId": "z1", "amount": 0, "type": "tapjoy", "currency": "coins"},
                           {"transactionId": "c1", "amount": 0, "type": "custom", "currency": "coins"},
                           {"transactionId": "c1", "amount": 0, "type": "custom", "currency": "coins"}]})";
  Receive(answer);
  Receive(answer);
  EXPECT_EQ(handled_, (std::vector<std::string>{"z1", "c1"}));
  EXPECT_TRUE(QueuedBanners().empty());
}

TEST_F(FinishedOffersCreditingTest, DiamondRewardsDrainOnceHandedOut) {
  std::vector<bool> received;
  // A second subscription, because the fixture's handler discards the flag. It is declared after
  // the vector it refers to and is therefore destroyed before it.
  auto sub = OfferwallController::OnReceiveReward.Subscribe([&](bool r) { received.push_back(r); });
  Receive(
      R"({"transactions": [{"transactionId": "g1", "amount": 2, "type": "fyber", "currency": "gold"}],
              "user": {"gold": 2}})");
  // The pending diamonds are already handed out when the call returns, so the balance shows the
  // server's full 2 with nothing held back.
  EXPECT_EQ(controller_->PendingDiamonds(), 0);
  EXPECT_EQ(Currency::GetShared(CurrencyType::Diamond).Amount(), 2);
  // An answer without rewards shows that the drained amount is not handed out again; its
  // announcement carries false where the first one carried true.
  Receive("{}");
  EXPECT_EQ(controller_->PendingDiamonds(), 0);
  EXPECT_EQ(received, (std::vector<bool>{true, false}));
  // Diamonds from an offerwall go straight to the balance, unlike coins of the same type, which
  // wait in a banner.
  EXPECT_TRUE(QueuedBanners().empty());
}

// The flag depends on the type and, for some types, on the amount: tap_research needs 10, so 9
// leaves it down, whereas a single coin from fyber or pollfish raises it. A large amount does not
// help a type that does not count, as tavrin with 300 shows.
TEST_F(FinishedOffersCreditingTest, OfferwallAndSurveyTransactionsRaiseTheRefillFlag) {
  const struct {
    const char* type;
    int amount;
    bool flag;
  } cases[] = {{"tap_research", 9, false}, {"tap_research", 10, true}, {"fyber", 1, true},
               {"ironsource", 1, true},    {"fyber_energy", 5, false}, {"sprellow", 5, false},
               {"tavrin", 300, false},     {"pollfish", 1, true},      {"tapjoy", 1, true},
               {"ayet_studios", 1, true}};
  int id = 0;
  for (const auto& c : cases) {
    // A fresh component per case: the flag only falls again with an energy-refilled dialog.
    auto& fresh = SceneRef().CreateGameObject("Case").AddComponent<OfferwallController>();
    // Builds an answer with one transaction and no user figures, so the case turns on type and
    // amount alone. The ids run from 1 to 10.
    const std::string answer = R"({"transactions": [{"transactionId": ")" + std::to_string(++id) +
                               R"(", "amount": )" + std::to_string(c.amount) + R"(, "type": ")" +
                               c.type + R"(", "currency": "coins"}]})";
    // Called on the new component directly, since Receive would pass the answer to the fixture's
    // own controller.
    fresh.ReceivedFinishedOffers(platform::Json::Parse(answer));
    EXPECT_EQ(fresh.FinishedAppOrOfferwallOffer(), c.flag) << c.type << " " << c.amount;
  }
}

}  // namespace
