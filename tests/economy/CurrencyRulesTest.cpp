// The shared balances: the not-enough dialog each currency opens by screen, tab and payments
// switch; the bookings, the server corrections and their change events; and the one reader of
// rewards in backend answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "economy/Currency.h"
#include "economy/CurrencyCoin.h"
#include "economy/CurrencyDepotCoin.h"
#include "economy/CurrencyDiamond.h"
#include "economy/CurrencyEnergy.h"
#include "economy/Reward.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/Json.h"
#include "tests/support/TestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
using FT = UI::FeedbackScreenType;
using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;

// Drives the shared currency objects and checks what they announce, with the dialogs and amount
// changes they raise collected in two lists. The constructor builds a scene object holding the
// balancing values and the feedback controller, then subscribes to both static events, so a test
// only has to act on a currency and read the lists afterwards. Tests that loop over cases empty
// the lists between rows, because the subscriptions last as long as the fixture. The reward test
// touches no balance and compares parsed values directly.
class CurrencyRulesTest : public testing_support::EngineTest {
 protected:
  // The data path is set before the components are added, so anything they load while being
  // created comes from the test data directory.
  CurrencyRulesTest() {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& root = SceneRef().CreateGameObject("Economy");
    balancing_ = &root.AddComponent<Balancing>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& d) { dialogs_.push_back(d); });
    // Stores value and delta as raised, without computing either, so the tests see exactly what a
    // listener in the game would see.
    changes_ = Currency::OnAmountChanged.Subscribe(
        [this](CurrencyType type, int value, int delta) { events_.push_back({type, value, delta}); });
  }
  // The data path is set through a static call and would outlast this fixture; the reset keeps it
  // from leaking into the next test.
  ~CurrencyRulesTest() override { engine::Application::Reset(); }

  // One raised amount change. The defaulted comparison lets a test compare whole sequences, so a
  // missing, extra or reordered event fails as surely as a wrong number.
  struct Change {
    CurrencyType type;
    int value;
    int delta;
    bool operator==(const Change&) const = default;
  };

  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  std::vector<Change> events_;
  // Both subscriptions are declared after the lists their handlers fill. Members are destroyed in
  // reverse order, so the subscriptions go first.
  engine::Subscription opened_;
  engine::Subscription changes_;
};

TEST_F(CurrencyRulesTest, CoinShortageOpensTheDialogOfTheScreenTabAndPaymentsSwitch) {
  // Only the bank with no tab or with its own tab gives OutOfCoins; its other tabs and the other
  // screens give NotEnoughCoins. Turning payments off changes the content of the dialog, not which
  // one is chosen.
  const struct {
    GS screen;
    Tab tab;
    bool payments;
    FT expected;
  } cases[] = {
      {GS::Bank, Tab::None, true, FT::OutOfCoins},
      {GS::Bank, Tab::Bank_Bank, true, FT::OutOfCoins},
      {GS::Bank, Tab::Bank_Vouchers, true, FT::NotEnoughCoins},
      {GS::Bank, Tab::Bank_Upgrades, true, FT::NotEnoughCoins},
      {GS::HomeScreen, Tab::None, true, FT::NotEnoughCoins},
      {GS::QuizTime, Tab::None, true, FT::NotEnoughCoins},
      {GS::Bank, Tab::Bank_Bank, false, FT::OutOfCoins},
      {GS::HomeScreen, Tab::None, false, FT::NotEnoughCoins},
  };
  Currency& coins = Currency::GetShared(CurrencyType::Coin);
  // The 10 coins serve every row: asking for 11 is one too many, and a refused removal books
  // nothing, so the balance needs no refill.
  coins.Add(10);
  for (const auto& c : cases) {
    SCOPED_TRACE(UI::UIController::GameScreenName(c.screen) + "/" +
                 UI::UIController::GameScreenTabName(c.tab) + (c.payments ? " paid" : " free"));
    // Payments are on while the switch of the platform is 0 or less.
    balancing_->ValidateOffers = c.payments ? engine::Vector2{0, 0} : engine::Vector2{1, 1};
    // The screen must be open before the removal, since the dialog is chosen from the screen and
    // tab current at that moment.
    UI::UIController::OpenScreen(c.screen, c.tab, {});
    const UI::FeedbackScreenDataPtr record = feedback_->GetFeedbackScreenData(c.expected);
    ASSERT_TRUE(record);
    // A copy taken before the refusal, to show below that with payments on the record's button
    // text is left as it was.
    const UI::LocalizedString ctaBefore = record->CallToActionButtonKey;
    // Emptied after the screen change and just before the removal, so that whatever is collected
    // belongs to the refusal alone.
    dialogs_.clear();
    events_.clear();
    EXPECT_FALSE(coins.Remove(11));
    EXPECT_EQ(coins.Amount(), 10);
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0]->Type, c.expected);
    if (c.payments) {
      EXPECT_EQ(record->CallToActionButtonKey, ctaBefore);
    } else {
      // Without payments the dialog has nothing to sell: it gets a plain confirm button, its own
      // description, and no screen to lead to.
      EXPECT_EQ(dialogs_[0]->CallToActionButtonKey.Key, "Button.Ok");
      EXPECT_EQ(dialogs_[0]->FirstDescriptionKey.Key, "Popup.OutOfCoins.Desc.IOS");
      EXPECT_EQ(dialogs_[0]->CallToActionButtonTargetScreen, GS::None);
    }
    // Clears the controller's current dialog type, as the next row may expect the same type again.
    feedback_->ResetCurrentFeedbackScreenType();
  }
}

TEST_F(CurrencyRulesTest, EachCurrencyHasItsOwnShortageDialog) {
  const struct {
    CurrencyType type;
    // An empty value means the currency runs short silently, as energy does.
    std::optional<FT> expected;
  } cases[] = {{CurrencyType::Diamond, FT::NotEnoughDiamonds},
               {CurrencyType::DepotCoin, FT::NotEnoughCoins},
               {CurrencyType::Energy, std::nullopt}};
  for (const auto& c : cases) {
    dialogs_.clear();
    Currency& currency = Currency::GetShared(c.type);
    // Nothing has been added, so all three calls report a shortage, yet two dialogs are expected
    // rather than three. No reset stands between the calls, so the second dialog comes while the
    // first one's type is still set.
    EXPECT_FALSE(currency.Remove(1));
    EXPECT_TRUE(currency.IsEmpty(true));
    EXPECT_FALSE(currency.IsAmountEnough(1));
    if (c.expected) {
      ASSERT_EQ(dialogs_.size(), 2u) << static_cast<int>(c.type);
      EXPECT_EQ(dialogs_[0]->Type, *c.expected);
    } else {
      EXPECT_TRUE(dialogs_.empty());
    }
    feedback_->ResetCurrentFeedbackScreenType();
  }
}

// The shared objects and new ones are each of their currency's own kind, which names its type.
TEST_F(CurrencyRulesTest, EachCurrencyIsItsOwnKindAndNamesItsType) {
  const struct {
    CurrencyType type;
    // Lambdas without captures convert to plain function pointers. The dynamic_cast looks at the
    // object's real class, which the type number alone would not prove.
    bool (*isKind)(const Currency&);
  } cases[] = {
      {CurrencyType::Coin,
       [](const Currency& c) { return dynamic_cast<const CurrencyCoin*>(&c) != nullptr; }},
      {CurrencyType::Diamond,
       [](const Currency& c) { return dynamic_cast<const CurrencyDiamond*>(&c) != nullptr; }},
      {CurrencyType::Energy,
       [](const Currency& c) { return dynamic_cast<const CurrencyEnergy*>(&c) != nullptr; }},
      {CurrencyType::DepotCoin,
       [](const Currency& c) { return dynamic_cast<const CurrencyDepotCoin*>(&c) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Currency& shared = Currency::GetShared(c.type);
    EXPECT_TRUE(c.isKind(shared));
    EXPECT_EQ(shared.CurrentCurrencyType(), c.type);
    const auto made = Currency::Create(c.type);
    EXPECT_TRUE(c.isKind(*made));
    EXPECT_EQ(made->CurrentCurrencyType(), c.type);
  }
  // Addresses are compared, not amounts: a second energy object would keep a balance of its own.
  EXPECT_EQ(&CurrencyEnergy::GetShared(), &Currency::GetShared(CurrencyType::Energy));
  EXPECT_EQ(CurrencyCoin().CurrentCurrencyType(), CurrencyType::Coin);
  EXPECT_EQ(CurrencyDiamond().CurrentCurrencyType(), CurrencyType::Diamond);
  EXPECT_EQ(CurrencyEnergy().CurrentCurrencyType(), CurrencyType::Energy);
  EXPECT_EQ(CurrencyDepotCoin().CurrentCurrencyType(), CurrencyType::DepotCoin);
}

TEST_F(CurrencyRulesTest, BookingsAndServerFiguresAnnounceTheChangeTheyMade) {
  Currency& coins = Currency::GetShared(CurrencyType::Coin);
  // Zero bookings succeed and still raise an event with delta 0, which accounts for the first two
  // expected entries.
  coins.Add(0);
  EXPECT_TRUE(coins.Remove(0));
  coins.Add(50);
  EXPECT_TRUE(coins.IsAmountEnough(50));
  EXPECT_TRUE(coins.Remove(50));
  // Only 647 fits below the int limit of 2147483647, so adding 1000 must report a delta of 647,
  // the amount really booked.
  coins.UpdateAmount(2147483000);
  coins.Add(1000);  // held at the limit, never wrapping
  EXPECT_TRUE(coins.SyncWithServer(30));
  EXPECT_TRUE(coins.SyncWithServer(30));
  EXPECT_FALSE(coins.SyncWithServer(-1));  // not reported: nothing changes
  EXPECT_TRUE(coins.SyncWithServer(-5));   // held at 0, and no dialog
  const int max = 2147483647;
  // Nine entries, one per booking or accepted server figure. The amount check and the refused -1
  // add none, while -5 takes the balance from 30 to 0 and so reports -30.
  const std::vector<Change> expected = {
      {CurrencyType::Coin, 0, 0},        {CurrencyType::Coin, 0, 0},
      {CurrencyType::Coin, 50, 50},      {CurrencyType::Coin, 0, -50},
      {CurrencyType::Coin, 2147483000, 2147483000}, {CurrencyType::Coin, max, max - 2147483000},
      {CurrencyType::Coin, 30, 30 - max}, {CurrencyType::Coin, 30, 0},
      {CurrencyType::Coin, 0, -30},
  };
  EXPECT_EQ(events_, expected);
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(CurrencyRulesTest, RewardsAreReadFromTheBackendFormOrRefused) {
  // A missing type becomes None and a missing value 0, but a present one must be readable. Names
  // pass in lower case or capitalised, not in full capitals; a number in quotes passes if it
  // belongs to a type, so "3" gives Diamonds while "9" and "-1" are refused.
  const struct {
    const char* json;
    std::optional<Reward> expected;
  } cases[] = {
      {R"({"type": "coins", "value": 50})", Reward(RewardType::Coins, 50)},
      {R"({"value": 5})", Reward(RewardType::None, 5)},
      {R"({"type": "energy"})", Reward(RewardType::Energy, 0)},
      {R"({"type": "Diamonds", "value": 2})", Reward(RewardType::Diamonds, 2)},
      {R"({"type": "3", "value": 1})", Reward(RewardType::Diamonds, 1)},
      {R"({"type": "COINS"})", std::nullopt},
      {R"({"type": "9", "value": 1})", std::nullopt},
      {R"({"type": "-1"})", std::nullopt},
      {R"({"type": "gems", "value": 1})", std::nullopt},
      {R"({"type": "coins", "value": "many"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const std::optional<Reward> parsed = Reward::Parse(platform::Json::Parse(c.json));
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->rewardType, c.expected->rewardType);
    EXPECT_EQ(parsed->rewardValue, c.expected->rewardValue);
    // The answers carry none of these three fields, so a parsed reward must keep their defaults.
    EXPECT_EQ(parsed->index, -1);
    EXPECT_FALSE(parsed->isOpened);
    EXPECT_EQ(parsed->payload, "");
  }
  EXPECT_EQ(Reward(RewardType::Coins, 50).ToRewardString(), "RewardType: Coins RewardValue: 50");
}

}  // namespace
