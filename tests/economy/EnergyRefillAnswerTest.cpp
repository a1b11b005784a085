// Energy refill answers end to end: the coin refill (PUT "user/energy") and the two offer refills
// (POST "energies/refills/offers") answered by a loopback backend and handled by the energy
// controller through the account channel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/PlayerPrefs.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/InappNotificationController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Notification::InappNotificationController;
using Scripts::EnergyController;
using UI::FeedbackScreenType;

using Dialogs = std::vector<FeedbackScreenType>;

// Adds a count of the refilled-with-offer event to the shared fixture, so tests can tell an added
// refill from an answer that merely set or kept the energy.
class EnergyRefillAnswerTest : public economy_test::EconomyBackendTestApp {
 protected:
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    refilled_ = EnergyController::OnEnergyRefilledWithOffer.Subscribe([this] { ++refills_; });
  }
  int refills_ = 0;
  // Declared after refills_, so it is destroyed first; its handler increments that counter.
  engine::Subscription refilled_;
};

// One answer to the coin refill with the balances around it. The price is not a field: it shows in
// the difference between localCoins and coinsAfter, 25 in the granted case.
struct CoinRefillCase {
  const char* name;
  const char* answer;
  int localCoins;
  int coinsAfter;
  int bannerEnergy;  // 0: no banner queued
};

class CoinRefillTest : public EnergyRefillAnswerTest,
                       public ::testing::WithParamInterface<CoinRefillCase> {};

// The answer is registered before the request goes out, and Settle() lets the exchange finish
// before anything is checked. Only the coins move at once; the energy waits in the banner queue.
TEST_P(CoinRefillTest, BooksThePriceAndQueuesTheEnergyAsAPayOnDismissBanner) {
  const CoinRefillCase& c = GetParam();
  Coins().Add(c.localCoins);
  peer_.Answer("PUT", "/api/user/energy", 200, c.answer);
  preOfferwall_->SendEnergyRestoreWithCoins();
  Settle();

  // Needed because some cases expect no change at all: without a request those would pass although
  // no answer had been handled.
  ASSERT_EQ(RequestsTo("/api/user/energy"), 1u);
  EXPECT_EQ(Coins().Amount(), c.coinsAfter);
  EXPECT_EQ(Energy().Amount(), 0) << "the energy is paid when the banner goes away";
  EXPECT_EQ(DialogTypes(), Dialogs{}) << "a granted refill never opens a not-enough dialog";
  const auto& queue = InappNotificationController::RewardNotificationStack();
  // With no energy granted there must be neither a banner nor an analytics event. Returning here
  // also keeps the checks below from indexing an empty queue.
  if (c.bannerEnergy == 0) {
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(analytics_.empty());
    return;
  }
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].Source, Notification::RewardSource::EnergyRestoreWithCoins);
  EXPECT_EQ(queue[0].Reward->rewardType, RewardType::Energy);
  EXPECT_EQ(queue[0].Reward->rewardValue, c.bannerEnergy);
  EXPECT_TRUE(queue[0].PayoutRewardOnDismiss);
  ASSERT_EQ(analytics_.size(), 1u);
  EXPECT_EQ(analytics_[0].name, "FinishedOffer");
  // Compares the whole property object, so an additional property fails the test too.
  EXPECT_EQ(analytics_[0].properties, platform::JsonValue({{"Type", "EnergyRestoreWithCoins"}}));
}

// All four answers carry status 1700, so it is the added energy that decides whether the price is
// booked. Granted goes from 100 to 100 - 25 = 75, while a zero or absent figure leaves 100. With
// 10 local coins the price would give -15, and the expected balance stops at 0. The case names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, CoinRefillTest,
    ::testing::Values(
        CoinRefillCase{"Granted", R"({"status": 1700, "data": {"added_energy": 3}})", 100, 75, 3},
        CoinRefillCase{"NothingAdded", R"({"status": 1700, "data": {"added_energy": 0}})", 100, 100,
                       0},
        CoinRefillCase{"NoFigure", R"({"status": 1700, "data": {}})", 100, 100, 0},
        // The server charged a price the local balance does not hold yet.
        CoinRefillCase{"LocalCoinsBehind", R"({"status": 1700, "data": {"added_energy": 2}})", 10,
                       0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers make a wrong calculation visible. Deducting the price locally would leave 100 - 25 =
// 75 coins instead of 60. Taking the server's energy unchanged would show 5, and the banner would
// then pay the same 4 again, for 9 instead of 5.
TEST_F(EnergyRefillAnswerTest, CoinRefillTakesTheServersFiguresWhenTheAnswerHasThem) {
  Coins().Add(100);
  Energy().Add(1);
  peer_.Answer("PUT", "/api/user/energy", 200,
               R"({"status": 1700, "data": {"added_energy": 4, "user": {"coins": 60, "energy": 5}}})");
  preOfferwall_->SendEnergyRestoreWithCoins();
  Settle();
  EXPECT_EQ(Coins().Amount(), 60) << "the server's figure, not 100 less the price";
  EXPECT_EQ(Energy().Amount(), 1) << "the server's 5 less the 4 the banner pays";
  const auto& queue = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].Reward->rewardValue, 4);
  EXPECT_TRUE(queue[0].PayoutRewardOnDismiss);
}

// One answer to an offer refill. The refilled field stands for two expectations: the event fires
// once, and the pending-offer flag is cleared. An empty dialogs list means that no dialog may
// open.
struct OfferRefillCase {
  const char* name;
  bool beforeOffer;  // request 144; else 145
  const char* answer;
  int localEnergy;
  int energyAfter;
  Dialogs dialogs;
  bool refilled;
  const char* logLine;  // nullptr: none expected
};

class OfferRefillTest : public EnergyRefillAnswerTest,
                        public ::testing::WithParamInterface<OfferRefillCase> {};

// Both calls post to the same path, and the answer's energy is an absolute figure rather than an
// amount to add. Local energy therefore moves up or down to it, and only a rise counts as a
// refill.
TEST_P(OfferRefillTest, MovesTheEnergyToTheServersFigureAndTellsThePlayer) {
  const OfferRefillCase& c = GetParam();
  Energy().Add(c.localEnergy);
  // Set beforehand so that clearing it can be observed; in the cases without an added refill it
  // has to survive the answer.
  energy_->SetUsedEnergyRefillOffer(true);
  peer_.Answer("POST", "/api/energies/refills/offers", 200, c.answer);
  if (c.beforeOffer)
    user_->RefillEnergyWithFyberOffer();
  else
    user_->RefillEnergyForCompletedFyberOffer();
  Settle();

  ASSERT_EQ(RequestsTo("/api/energies/refills/offers"), 1u);
  EXPECT_EQ(Energy().Amount(), c.energyAfter);
  EXPECT_EQ(DialogTypes(), c.dialogs);
  EXPECT_EQ(refills_, c.refilled ? 1 : 0);
  EXPECT_EQ(energy_->UsedEnergyRefillOffer(), !c.refilled)
      << "only an added refill clears the pending offer";
  // A nullptr only skips this check; it does not prove that nothing was logged.
  if (c.logLine) {
    EXPECT_TRUE(Logged(c.logLine)) << c.logLine;
  }
}

// The names of these three answers hold only against a local energy of 3: 5 is two more, 3 is
// equal and 1 is two less. Changing localEnergy in the cases also changes the amounts in the
// expected log lines.
constexpr const char* kPlusTwo = R"({"status": 1700, "data": {"user": {"energy": 5}}})";
constexpr const char* kEqual = R"({"status": 1700, "data": {"user": {"energy": 3}}})";
constexpr const char* kLower = R"({"status": 1700, "data": {"user": {"energy": 1}}})";

// An equal figure is where the two requests differ most: before the offer the player still gets
// the FyberOfferUsed dialog, after it none, and neither counts as a refill. A lower figure takes
// energy away, 3 to 1, without a dialog. Status 1701 carries a figure of 5 that must be ignored,
// so the energy stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Answers, OfferRefillTest,
    ::testing::Values(
        OfferRefillCase{"BeforeOfferAdded",
                        true,
                        kPlusTwo,
                        3,
                        5,
                        {FeedbackScreenType::FyberOfferUsed},
                        true,
                        "EnergyRefill | Added 2 energy to refill via FyberOffer-Usage!"},
        OfferRefillCase{"AfterOfferAdded",
                        false,
                        kPlusTwo,
                        3,
                        5,
                        {FeedbackScreenType::EnergyRefilled},
                        true,
                        nullptr},
        OfferRefillCase{"BeforeOfferEqual",
                        true,
                        kEqual,
                        3,
                        3,
                        {FeedbackScreenType::FyberOfferUsed},
                        false,
                        nullptr},
        OfferRefillCase{"AfterOfferEqual",
                        false,
                        kEqual,
                        3,
                        3,
                        {},
                        false,
                        "EnergyRefill | Refill successful, but already equal energy on server and "
                        "client! "},
        OfferRefillCase{"ServerLower",
                        false,
                        kLower,
                        3,
                        1,
                        {},
                        false,
                        "EnergyRefill | Removed 2 energy from FyberOffer-Usage o_O"},
        OfferRefillCase{"OtherStatus",
                        true,
                        R"({"status": 1701, "data": {"user": {"energy": 5}}})",
                        3,
                        3,
                        {},
                        false,
                        "EnergyRefill | ServerResponse: EnergyRefilledFailure"},
        // An answer without the server's figure leaves the energy as it is.
        OfferRefillCase{
            "NoUserBlock", false, R"({"status": 1700, "data": {}})", 3, 3, {}, false, nullptr},
        OfferRefillCase{"NoEnergyFigure",
                        true,
                        R"({"status": 1700, "data": {"user": {"id": 7}}})",
                        3,
                        3,
                        {},
                        false,
                        nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer here has no user block. In the NoUserBlock case above the same body leaves the flag
// set, so the cleared flag at the end comes from the resume itself and not from an added refill.
TEST_F(EnergyRefillAnswerTest, AUsedEnergyOfferAsksForItsRefillWhenTheAppResumesNotWhenItPauses) {
  energy_->SetUsedEnergyRefillOffer(true);
  peer_.Answer("POST", "/api/energies/refills/offers", 200, R"({"status": 1700, "data": {}})");
  Eng().SetPaused(true);
  // Any transfer started by the pause has to finish first, otherwise the count of zero below could
  // simply be too early.
  ASSERT_TRUE(DrainTransfers());
  EXPECT_EQ(RequestsTo("/api/energies/refills/offers"), 0u) << "asked on pause";
  EXPECT_TRUE(energy_->UsedEnergyRefillOffer());
  Eng().SetPaused(false);
  Settle();
  EXPECT_EQ(RequestsTo("/api/energies/refills/offers"), 1u);
  EXPECT_FALSE(energy_->UsedEnergyRefillOffer());
  // Without a used offer a resume asks nothing.
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  Settle();
  // The count covers the whole test, so a total still at 1 means the second resume sent nothing.
  EXPECT_EQ(RequestsTo("/api/energies/refills/offers"), 1u);
}

// Covers both kinds of refill with an HTTP 500. Energy and coins start at 3 and 100 rather than
// zero, so a reset to zero would show as clearly as a wrong booking.
TEST_F(EnergyRefillAnswerTest, AFailedRefillRequestChangesNothing) {
  Energy().Add(3);
  peer_.Answer("POST", "/api/energies/refills/offers", 500, R"({"status": 9999})");
  user_->RefillEnergyForCompletedFyberOffer();
  peer_.Answer("PUT", "/api/user/energy", 500, R"({"status": 9999})");
  Coins().Add(100);
  preOfferwall_->SendEnergyRestoreWithCoins();
  // One Settle() finishes both requests, so the checks below see the state after both failures.
  Settle();

  EXPECT_EQ(Energy().Amount(), 3);
  EXPECT_EQ(Coins().Amount(), 100);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
}

}  // namespace
