// Payout answers end to end: a payout request answered by a loopback backend, accepted, refused
// or failed, and what the payout list, the diamonds, the result dialog and analytics make of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/TimeController.h"
#include "platform/AttributionService.h"
#include "platform/TimeZone.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/SpriteAtlasController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Payout::PayoutData;
using Payout::PayoutType;
using Scripts::PayoutController;
using UI::FeedbackScreenType;

constexpr const char* kPayoutPath = "/api/payouts/requests";

// 85.5 is exact in a float, so ten times the rate is exactly 855 and rounding up adds nothing. The
// balances expected below rest on this, for example 1000 - 855 = 145.
PayoutData PayPalTen() {
  PayoutData option;
  option.Type = PayoutType::PayPal;
  option.Value = 10;
  option.DiamondsToCash = 85.5f;  // 855 diamonds
  return option;
}

// One backend answer and its outcome. The balances are those before the request and after the
// answer, and accepted drives the other expectations. The name becomes the test's suffix, so it
// must be unique and made of letters, digits or underscores.
struct PayoutCase {
  const char* name;
  int code;
  const char* answer;
  int localDiamonds;
  bool accepted;
  int diamondsAfter;
};

class PayoutAnswerTest : public economy_test::EconomyBackendTestApp,
                         public ::testing::WithParamInterface<PayoutCase> {
 protected:
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    // Each announcement is recorded with its arguments, so the test can check both their number
    // and their content.
    subscriptions_ += PayoutController::OnPayoutSend.Subscribe(
        [this](const std::optional<PayoutData>& option, bool increase) {
          sent_.push_back({option, increase});
        });
  }
  struct Sent {
    std::optional<PayoutData> option;
    bool increase;
  };
  std::vector<Sent> sent_;
};

TEST_P(PayoutAnswerTest, AcceptedPayoutIsPendingAndPaidInDiamondsOthersShowTheFailure) {
  const PayoutCase& c = GetParam();
  Diamonds().Add(c.localDiamonds);
  // The option has to be chosen before the answer arrives, because an accepted answer without one
  // records no payout and takes no diamonds.
  payout_->CurrentPayout = PayPalTen();
  peer_.Answer("POST", kPayoutPath, c.code, c.answer);
  // The request goes straight to the channel here, not through the payout screen, so the spinner
  // is turned on by hand. Only then does finding it off later show that the answer handling
  // stopped it.
  UI::UIWaitingSpinner::Instance->SetActive(true);
  payoutChannel_->SendPayoutRequest(*payout_->CurrentPayout, "a@b.c");
  Settle();

  ASSERT_EQ(RequestsTo(kPayoutPath), 1u);
  EXPECT_FALSE(SpinnerOn());
  ASSERT_EQ(sent_.size(), 1u) << "every outcome is announced once";
  EXPECT_EQ(sent_[0].option, PayPalTen());
  EXPECT_EQ(sent_[0].increase, c.accepted);
  EXPECT_EQ(Diamonds().Amount(), c.diamondsAfter);
  EXPECT_EQ(payout_->PendingPayouts().size(), c.accepted ? 1u : 0u);
  // The whole list is compared, so an extra dialog fails the test even if the result dialog is
  // also there.
  ASSERT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{c.accepted ? FeedbackScreenType::PayoutRequestSuccess
                                                       : FeedbackScreenType::PayoutRequestFailure})
      << "no not-enough-diamonds dialog before the result";
  EXPECT_EQ(dialogs_[0]->ImageSpriteString,
            ::SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType::PayPal, true));
  EXPECT_EQ(dialogs_[0]->FirstDescriptionKey.Key.find('['), std::string::npos)
      << dialogs_[0]->FirstDescriptionKey.Key;
  EXPECT_NE(dialogs_[0]->FirstDescriptionKey.Key.find("PayPal"), std::string::npos)
      << dialogs_[0]->FirstDescriptionKey.Key;
  ASSERT_FALSE(analytics_.empty());
  EXPECT_EQ(analytics_[0].name, "Payout");
  EXPECT_EQ(analytics_[0].properties,
            platform::JsonValue({{"State", c.accepted ? "Success" : "Failed"}}));
  // An accepted payout tracks exactly one attribution event, and a refused or failed one tracks
  // none.
  EXPECT_EQ(platform::AttributionService::TrackedEvents(),
            c.accepted ? std::vector<std::string>{"f4rz8q"} : std::vector<std::string>{});
}

// Only a success of 1 counts as accepted: 0, a missing field and an HTTP error all leave the 1000
// diamonds alone. In the row with 300 local diamonds the payout still counts as accepted, and the
// balance stops at 0 instead of going to 300 - 855 = -555.
INSTANTIATE_TEST_SUITE_P(
    Answers, PayoutAnswerTest,
    ::testing::Values(
        PayoutCase{"Accepted", 200, R"({"status": 1, "data": {"success": 1}})", 1000, true, 145},
        // The server booked a price the local balance does not hold yet.
        PayoutCase{"AcceptedLocalDiamondsBehind", 200, R"({"status": 1, "data": {"success": 1}})",
                   300, true, 0},
        PayoutCase{"Refused", 200, R"({"status": 1, "data": {"success": 0}})", 1000, false, 1000},
        PayoutCase{"NoSuccessField", 200, R"({"status": 1, "data": {}})", 1000, false, 1000},
        PayoutCase{"RequestFailed", 500, R"({"status": 9999})", 1000, false, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

class PayoutResultTest : public economy_test::EconomyBackendTestApp {};

TEST_F(PayoutResultTest, TwoAcceptedRequestsOfOneOptionLeaveOnePendingPayout) {
  Diamonds().Add(2000);
  payout_->CurrentPayout = PayPalTen();
  peer_.Answer("POST", kPayoutPath, 200, R"({"status": 1, "data": {"success": 1}})");
  payoutChannel_->SendPayoutRequest(*payout_->CurrentPayout, "a@b.c");
  // The first answer is handled before the second request goes out, so the second one meets a
  // payout that is already pending.
  Settle();
  PayoutData sameOption = PayPalTen();
  // The pending list treats the option as the same one despite its new name. Both requests are
  // still paid for, which leaves 2000 - 1710 = 290.
  sameOption.Name = "renamed";
  payout_->CurrentPayout = sameOption;
  payoutChannel_->SendPayoutRequest(sameOption, "a@b.c");
  Settle();

  EXPECT_EQ(payout_->PendingPayouts().size(), 1u);
  EXPECT_EQ(Diamonds().Amount(), 2000 - 2 * 855);
}

// Answers come back in the order the requests went out, so with two requests under way the
// first answer books the first request's price, whatever option is chosen by then.
TEST_F(PayoutResultTest, TwoRequestsUnderWayBookTheirPricesInTheOrderTheyWereSent) {
  Diamonds().Add(1000);
  PayoutData cheap = PayPalTen();
  cheap.Value = 5;
  cheap.DiamondsToCash = 60;  // 300 diamonds
  std::vector<int> changes;
  // The single changes are recorded because the final balance can't show the order. Booking 300
  // first would leave 700 for the price of 855, and the balance would end at 0 just the same.
  auto watch = Currency::OnAmountChanged.Subscribe([&](CurrencyType type, int, int change) {
    if (type == CurrencyType::Diamond) changes.push_back(change);
  });
  // This choice stays in place for both answers, so the price of 300 can only come from the second
  // request itself.
  payout_->CurrentPayout = PayPalTen();
  peer_.Answer("POST", kPayoutPath, 200, R"({"status": 1, "data": {"success": 1}})");
  payoutChannel_->SendPayoutRequest(PayPalTen(), "a@b.c");
  payoutChannel_->SendPayoutRequest(cheap, "a@b.c");
  Settle();

  ASSERT_EQ(RequestsTo(kPayoutPath), 2u);
  // 855 first; the 300 of the second then finds 145 left and books those.
  EXPECT_EQ(changes, (std::vector<int>{-855, -145}));
  EXPECT_TRUE(Logged(
      "PayoutController | Local diamonds 145 below the payout price 300; booking what is there"));
}

TEST_F(PayoutResultTest, AnAcceptedAnswerWithoutAChosenOptionRecordsNothing) {
  Diamonds().Add(1000);
  // The answer is still a success and the dialog says so, but without a chosen option it falls
  // back to the placeholder image and an empty description, and a log line tells why.
  payout_->CurrentPayout.reset();
  peer_.Answer("POST", kPayoutPath, 200, R"({"status": 1, "data": {"success": 1}})");
  payoutChannel_->SendPayoutRequest(PayPalTen(), "a@b.c");
  Settle();

  EXPECT_TRUE(payout_->PendingPayouts().empty());
  EXPECT_EQ(Diamonds().Amount(), 1000);
  ASSERT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{FeedbackScreenType::PayoutRequestSuccess});
  EXPECT_EQ(dialogs_[0]->ImageSpriteString, "Image_PayoutPlaceholder");
  EXPECT_EQ(dialogs_[0]->FirstDescriptionKey.Key, "");
  EXPECT_TRUE(Logged(
      "Unable to set PayoutType ImageSpriteString for PayoutRequest-ResultFeedbackPanel, because "
      "CurrentPayout is NULL!"));
}

TEST_F(PayoutResultTest, AnAcceptedPayoutBooksThePriceItsRequestCarriedAfterTheSaleEnded) {
  // The sale's end hour is in local time. With the zone forced to UTC, hour 22 is also 22:00 on
  // the app clock set below.
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
  TimeController::ServerTimeIsAvailable = true;
  // One minute before the sale ends, so the request is still priced at 10 * 60 = 600.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 4, 21, 59, 0);  // Wednesday
  Sale sale;
  sale.SaleType = Sale::Type::Payouts;
  sale.SaleWeekType = SaleWeekType::EveryWeek;
  sale.StartDay = platform::DayOfWeek::Monday;
  sale.EndDay = platform::DayOfWeek::Wednesday;
  sale.EndHourLocal = 22;
  balancing_->Sales.push_back(sale);
  PayoutData option = PayPalTen();
  option.DiamondsToCashSale = 60;  // 600 in the sale
  Diamonds().Add(1000);
  payout_->CurrentPayout = option;
  peer_.Answer("POST", kPayoutPath, 200, R"({"status": 1, "data": {"success": 1}})");
  payoutChannel_->SendPayoutRequest(option, "a@b.c");
  // The sale ends while the request is under way.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 4, 22, 0, 0);
  // Guards the premise of the test: at this moment the option would cost 855 again, so a price
  // worked out when the answer arrives would leave 145, not 400.
  ASSERT_FALSE(option.IsInSale());
  Settle();

  ASSERT_EQ(RequestsTo(kPayoutPath), 1u);
  EXPECT_NE(peer_.LastRequest().body.find("diamonds_to_cash=600"), std::string::npos)
      << peer_.LastRequest().body;
  EXPECT_EQ(Diamonds().Amount(), 400);
  EXPECT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{FeedbackScreenType::PayoutRequestSuccess});
}

TEST_F(PayoutResultTest, NoRequestWithoutAValidAddress) {
  Diamonds().Add(1000);
  payout_->CurrentPayout = PayPalTen();
  for (const char* address : {"", "player", "player@", "player@example", "pl ayer@example.com"}) {
    // Turned on again for each address, because every rejected send has to turn it off itself.
    UI::UIWaitingSpinner::Instance->SetActive(true);
    payoutChannel_->SendPayoutRequest(PayPalTen(), address);
    Settle();
    EXPECT_FALSE(SpinnerOn()) << address;
  }
  // Counted after the loop, so this covers all the addresses together.
  EXPECT_EQ(RequestsTo(kPayoutPath), 0u);
  EXPECT_TRUE(Logged(
      "PayoutServerCommunicationController | No valid e-mail address, payout request not sent"));
  EXPECT_EQ(Diamonds().Amount(), 1000);
  EXPECT_TRUE(dialogs_.empty());
}

}  // namespace
