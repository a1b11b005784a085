// Spending requests whose answer never comes (the peer reads the request and hangs up, so the
// server may have booked it): the player is told it is being checked, nothing invites a second
// spend, and the next finished-offer answer's figures settle what the server did. A spending
// button tapped again while its request is out sends nothing more.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/DiamondCardData.h"
#include "offers/OfferwallController.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "tests/support/HangUpPeer.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using com::ondrel::Velmora::ConverterSlot;
using Payout::PayoutData;
using Payout::PayoutType;
using Scripts::PayoutController;
using testing_support::HangUpPeer;
using UI::FeedbackScreenType;

constexpr const char* kOffersPath = "GET /api/offer/list";

PayoutData PayPalTen() {
  PayoutData option;
  option.Type = PayoutType::PayPal;
  option.Value = 10;
  option.DiamondsToCash = 85.5f;  // 855 diamonds
  return option;
}

// The finished-offer answer: no transactions, the server's balances.
std::string OffersAnswer(int coins, int diamonds) {
  return HangUpPeer::Answer(200,
                            R"({"status": 200, "data": {"transactions": [], "user": {"coins": )" +
                                std::to_string(coins) + R"(, "gold": )" + std::to_string(diamonds) +
                                R"(, "energy": 3}}})");
}

class LostSpendingAnswerTest : public economy_test::EconomyBackendTestApp {
 protected:
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    root_->AddComponent<Offerwall::OfferwallController>();
    // Every backend request goes to the peer that hangs up on the spending requests.
    balancing_->BackendServerUrl = hangUp_.Url("/api/");
    balancing_->DevBackendServerUrl = hangUp_.Url("/api/");
  }

  // The answer the peer gives to "METHOD /path"; none hangs up after reading the request.
  void Reply(const std::string& methodAndPath, std::optional<std::string> answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[methodAndPath] = std::move(answer);
  }
  int Sent(const std::string& methodAndPath) const { return hangUp_.Count(methodAndPath); }

  std::mutex mutex_;
  std::map<std::string, std::optional<std::string>> replies_;
  HangUpPeer hangUp_{[this](const HangUpPeer::Request& request) -> std::optional<std::string> {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = replies_.find(request.method + " " + request.path);
    if (it == replies_.end()) return HangUpPeer::Answer(200, R"({"status": 200, "data": {}})");
    return it->second;
  }};
};

TEST_F(LostSpendingAnswerTest, ALostPayoutAnswerIsCheckedAndTheServersDiamondsTellWhatHappened) {
  struct Case {
    const char* what;
    int serverDiamonds;
    bool booked;
  };
  const Case cases[] = {{"booked", 1000 - 855, true}, {"not booked", 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Diamonds().SyncWithServer(1000);
    dialogs_.clear();
    Reply("POST /api/payouts/requests", std::nullopt);
    Reply(kOffersPath, OffersAnswer(Coins().Amount(), c.serverDiamonds));
    const int offersBefore = Sent(kOffersPath);

    payout_->CurrentPayout = PayPalTen();
    payout_->PayoutRequestSent(PayPalTen());
    EXPECT_FALSE(payout_->CanRequestPayout(PayPalTen())) << "held while the request is out";
    payoutChannel_->SendPayoutRequest(PayPalTen(), "a@b.c");
    Settle();
    // The lost answer: checked, not refused; nothing booked; the option held; the save keeps it.
    ASSERT_FALSE(dialogs_.empty());
    EXPECT_EQ(dialogs_[0]->TitleKey.Key,
              Scripts::Helpers::GetLocalizedString("Payout.Checking.Title"));
    EXPECT_TRUE(payout_->PendingPayouts().empty());
    EXPECT_TRUE(payout_->IsPayoutBeingChecked(PayPalTen()));
    EXPECT_FALSE(payout_->CanRequestPayout(PayPalTen()));
    payout_->SaveValues();
    payout_->LoadValues();
    EXPECT_EQ(payout_->CheckedPayouts().size(), 1u) << "a restart keeps the option held";

    // The finished-offer list, asked at once, brings the server's diamonds.
    Settle();
    Settle();
    EXPECT_EQ(Sent(kOffersPath), offersBefore + 1);
    EXPECT_FALSE(payout_->IsPayoutBeingChecked(PayPalTen()));
    EXPECT_EQ(Diamonds().Amount(), c.serverDiamonds);
    EXPECT_EQ(payout_->PendingPayouts().size(), c.booked ? 1u : 0u);
    EXPECT_EQ(payout_->CanRequestPayout(PayPalTen()), !c.booked);
    ASSERT_EQ(DialogTypes().size(), 2u);
    EXPECT_EQ(DialogTypes()[1], c.booked ? FeedbackScreenType::PayoutRequestSuccess
                                         : FeedbackScreenType::PayoutRequestFailure);
    EXPECT_EQ(Sent("POST /api/payouts/requests"), &c == cases ? 1 : 2) << "never asked twice";
    // The failure dialog keeps its own title for a real refusal.
    EXPECT_NE(
        feedback_->GetFeedbackScreenData(FeedbackScreenType::PayoutRequestFailure)->TitleKey.Key,
        Scripts::Helpers::GetLocalizedString("Payout.Checking.Title"));
    payout_->RemovePendingPayout(PayPalTen());
    payout_->SaveValues();
  }
}

TEST_F(LostSpendingAnswerTest, ARefusedPayoutIsNoLostAnswer) {
  Diamonds().SyncWithServer(1000);
  Reply("POST /api/payouts/requests", HangUpPeer::Answer(500, R"({"status": 9999})"));
  payout_->CurrentPayout = PayPalTen();
  payoutChannel_->SendPayoutRequest(PayPalTen(), "a@b.c");
  Settle();
  EXPECT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{FeedbackScreenType::PayoutRequestFailure});
  EXPECT_FALSE(payout_->IsPayoutBeingChecked(PayPalTen()));
  EXPECT_TRUE(payout_->CanRequestPayout(PayPalTen()));
}

TEST_F(LostSpendingAnswerTest,
       TheCoinRefillSendsOneRequestPerTapBurstAndNoneWhileItsLostAnswerIsUnsettled) {
  Coins().SyncWithServer(500);
  Reply("PUT /api/user/energy",
        HangUpPeer::Answer(200, R"({"status": 200, "data": {"added_energy": 0}})"));
  // Three taps while the first request is out.
  for (int tap = 0; tap < 3; ++tap) energy_->StartEnergyRestoreWithCoins();
  Settle();
  EXPECT_EQ(Sent("PUT /api/user/energy"), 1);
  // Answered: the next tap sends again.
  energy_->StartEnergyRestoreWithCoins();
  Settle();
  EXPECT_EQ(Sent("PUT /api/user/energy"), 2);

  // Lost: held until the finished-offer answer has brought the server's figures.
  Reply("PUT /api/user/energy", std::nullopt);
  Reply(kOffersPath, OffersAnswer(475, 0));
  energy_->StartEnergyRestoreWithCoins();
  ASSERT_TRUE(DrainTransfers());
  Eng().Advance(0.25);
  EXPECT_TRUE(energy_->IsEnergyRestoreWithCoinsHeld());
  energy_->StartEnergyRestoreWithCoins();
  EXPECT_EQ(Sent("PUT /api/user/energy"), 3);
  Settle();
  Settle();
  EXPECT_EQ(Sent(kOffersPath), 1);
  EXPECT_FALSE(energy_->IsEnergyRestoreWithCoinsHeld());
  EXPECT_EQ(Coins().Amount(), 475);
}

TEST_F(LostSpendingAnswerTest,
       ALostConverterStartIsCheckedAndTheServersCoinsTellWhetherTheRunStarted) {
  struct Case {
    const char* what;
    int serverCoins;
    bool started;
  };
  const Case cases[] = {{"started", 400, true}, {"not started", 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 2, 12, 0, 0);
    // One slot at level 0; the higher levels size the slot list.
    balancing_->DiamondCardData.clear();
    for (int level = 0; level <= 3; ++level) {
      DiamondCardData row;
      row.Level = level;
      row.CoinRequirement = 100;
      row.DiamondOutcome = level + 1;
      row.DurationInMinutes = 60;
      balancing_->DiamondCardData.push_back(row);
    }
    const DiamondCardData card = balancing_->DiamondCardData[0];
    converter_->LoadValues();
    for (const auto& slot : converter_->ConverterSlots())
      slot->State = ConverterSlot::SlotState::Idle;
    Coins().SyncWithServer(500);
    dialogs_.clear();
    Reply("POST /api//actions", std::nullopt);
    Reply(kOffersPath, OffersAnswer(c.serverCoins, 0));
    const int startsBefore = Sent("POST /api//actions");

    converter_->HandleOnActiveDiamondCardSelected(DiamondCardState::State::Idle, card);
    // A second tap while the start is out asks nothing.
    converter_->HandleOnActiveDiamondCardSelected(DiamondCardState::State::Idle, card);
    ASSERT_TRUE(DrainTransfers());
    Eng().Advance(0.25);
    EXPECT_EQ(Sent("POST /api//actions"), startsBefore + 1);
    // The lost answer says it is being checked, and no slot shows free for a second charge.
    ASSERT_FALSE(dialogs_.empty());
    EXPECT_EQ(dialogs_[0]->TitleKey.Key,
              Scripts::Helpers::GetLocalizedString("Converter.Checking.Title"));
    converter_->HandleOnActiveDiamondCardSelected(DiamondCardState::State::Idle, card);

    Settle();
    Settle();
    EXPECT_EQ(Sent("POST /api//actions"), startsBefore + 1) << "never charged twice";
    EXPECT_EQ(Coins().Amount(), c.serverCoins);
    EXPECT_EQ(converter_->GetConvertingSlotsCount(), c.started ? 1 : 0);
  }
}

}  // namespace
