// The diamond card widget: the level's values, the look of each state, the shine when the coins
// suffice, the bank's active card following the card record with its countdown while other cards
// ignore it, and the button's tap reaching the converter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/UIDiamondCard.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "tests/core/SaveGameTestApp.h"
#include "ui/SpriteAtlasController.h"

namespace {

namespace fs = std::filesystem;
using namespace com::ondrel::Velmora;
using platform::DateTime;
using platform::TimeSpan;
using Scripts::CurrencyConverterController;
using UI::UIDiamondCard;
using State = DiamondCardState::State;

// Builds one card over a small table of card rows, sets it with Init and reads back its texts,
// images and visible parts. Init takes the level, the state and whether this is the active card;
// only an active card goes on to follow the converter's changes and the clock's tick. The language
// file and sprite list are written into the test's own directory, so expected texts depend on
// nothing outside. Time stands still at this moment until a test moves it.
const DateTime kNow(2026, 3, 2, 12, 0, 0);

// The title key is built from the level. Only levels 0 and 2 have a title in the language file
// written below, so a test that checks titles must use one of these.
DiamondCardData Row(int level, int cost, int diamonds, int minutes, int saving, int days) {
  DiamondCardData card;
  card.TitleKey = "Card.Title" + std::to_string(level);
  card.Level = level;
  card.CoinRequirement = cost;
  card.DiamondOutcome = diamonds;
  card.DurationInMinutes = minutes;
  card.SavingAmount = saving;
  card.ValidForDays = days;
  return card;
}

class DiamondCardWidgetTest : public savegame_test::SaveGameTestApp {
 protected:
  // Order matters: the files are written first, then the data path is pointed at them, and only
  // then are the language and the atlases loaded from it.
  DiamondCardWidgetTest() {
    const fs::path data = fs::path(dir_) / "data";
    fs::create_directories(data / "localization");
    fs::create_directories(data / "SpriteAtlases");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(data / "localization" / "en.json")
        << R"({"Card.Title0": "Basic", "Card.Title2": "Silver", "DiamondCard.BadgeFaster": "[value]% faster",)"
        << R"( "Currency.Diamonds": "Diamonds", "Currency.Diamonds.Singular": "Diamond",)"
        << R"( "DiamondCard.ValidForDays.Infinite": "forever",)"
        << R"( "DiamondCard.ValidForDays.Limited": "[value] days", "Timer.Minute.Plural": "min"})";
    std::ofstream(data / "SpriteAtlases" / "MainUI.txt")
        << "Image_Card_01\nImage_Card_03\nImage_Coins_Icon\nImage_Diamond_Icon\nImage_Rocket_"
           "Small\n";
    engine::Application::SetDataPath(data.string());
    platform::Localization::SetLanguage("en");
    SpriteAtlasController::LoadAtlases();
    TimeController::CurrentUTCTimeLegacy = kNow;

    auto& root = scene_->CreateGameObject("Economy");
    // Levels 0 and 2 sit at positions 0 and 1, so a lookup by position instead of by level would
    // miss the second row. The table is filled before the converter is added.
    root.AddComponent<Balancing>().DiamondCardData = {Row(0, 100, 1, 60, 0, 0),
                                                      Row(2, 500, 6, 30, 50, 30)};
    converter_ = &root.AddComponent<CurrencyConverterController>();
    card_ = &UIDiamondCard::Build(scene_->CreateGameObject("Card"));
    // Keeps only the latest tap, as the state and the level of its row; an empty value means that
    // none was raised.
    tap_ = UIDiamondCard::OnActiveDiamondCardSelected.Subscribe(
        [this](State state, const DiamondCardData& row) {
          tapped_ = {state, row.Level};
        });
  }

  // A null part counts as hidden, so checks on optional parts need no guard of their own.
  static bool Shown(const engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }
  static bool Shown(const engine::GameObject* o) { return o && o->ActiveSelf(); }

  CurrencyConverterController* converter_ = nullptr;
  UIDiamondCard* card_ = nullptr;
  engine::Subscription tap_;
  std::optional<std::pair<State, int>> tapped_;
};

TEST_F(DiamondCardWidgetTest, ShowsTheValuesOfItsLevelsRow) {
  // The count text shows the player's balance of 5, not the 6 diamonds the card would pay out.
  Currency::GetShared(CurrencyType::Diamond).Add(5);
  card_->Init(nullptr, 2, State::Idle, false);
  EXPECT_EQ(card_->cardTitleText->text, "Silver");
  EXPECT_EQ(card_->transfareDurationText->text, "30 min");
  EXPECT_EQ(card_->validForText->text, "30 days");
  EXPECT_TRUE(Shown(card_->badgeFasterText));
  EXPECT_EQ(card_->badgeFasterText->text, "50% faster");
  EXPECT_EQ(card_->fromCoinsLabelText->text, "500 = ");
  EXPECT_EQ(card_->toDiamondsLabelText->text, "6");
  EXPECT_EQ(card_->totalDiamondCountText->text, "5 Diamonds");
  // The picture number is one above the level in both rows used here: level 2 shows 03 and level 0
  // shows 01.
  EXPECT_EQ(card_->cardBackgroundImage->SpriteName(), "Image_Card_03");
  EXPECT_EQ(card_->buttonIdleCoinImage->SpriteName(), "Image_Coins_Icon");
  EXPECT_EQ(card_->buttonIdleDiamondImage->SpriteName(), "Image_Diamond_Icon");

  // No saving: no faster text, whatever the look says about the badge.
  card_->Init(nullptr, 0, State::Idle, false);
  // Zero days means no limit, so the row gets the unlimited text rather than "0 days".
  EXPECT_EQ(card_->validForText->text, "forever");
  EXPECT_FALSE(Shown(card_->badgeFasterText));
  EXPECT_TRUE(Shown(card_->badgeFasterImage));
  EXPECT_EQ(card_->cardBackgroundImage->SpriteName(), "Image_Card_01");
}

TEST_F(DiamondCardWidgetTest, TheDiamondCountNamesOneDiamondInTheSingular) {
  const struct {
    int diamonds;
    const char* shown;
  } cases[] = {{0, "0 Diamonds"}, {1, "1 Diamond"}, {2, "2 Diamonds"}, {11, "11 Diamonds"}};
  for (const auto& c : cases) {
    Currency& diamonds = Currency::GetShared(CurrencyType::Diamond);
    // Adds the difference to the current balance, giving steps of 0, 1, 1 and 9, so each row
    // starts from the total the last one left.
    diamonds.Add(c.diamonds - diamonds.Amount());
    // Init is repeated for each row, since it writes the count text from the balance of that
    // moment.
    card_->Init(nullptr, 0, State::Idle, false);
    EXPECT_EQ(card_->totalDiamondCountText->text, c.shown) << c.diamonds;
  }
}

TEST_F(DiamondCardWidgetTest, EachStateShowsItsContentAndLook) {
  struct Case {
    State state;
    // What must be visible in each state, and last whether the button can be tapped. Idle,
    // countdown and count exclude one another, and a purchasable card shows none of the three.
    bool idleContent, countdown, diamondCount, duration, rocket, locked, tappable;
  } cases[] = {
      {State::Idle, true, false, false, true, false, false, true},
      {State::IdleNonInteractive, true, false, false, true, false, false, false},
      {State::Transferring, false, true, false, true, true, false, true},
      {State::DiamondStats, false, false, true, false, false, false, false},
      {State::Purchasable, false, false, false, true, false, true, false},
  };
  for (const auto& c : cases) {
    // The same card goes through all the states, so each one must also hide what the one before it
    // had shown.
    card_->Init(nullptr, 0, c.state, false);
    const int s = static_cast<int>(c.state);
    EXPECT_EQ(card_->CurrentCardState(), c.state);
    EXPECT_EQ(Shown(card_->buttonStateIdleGo), c.idleContent) << s;
    EXPECT_EQ(Shown(card_->buttonStateTransferingGo), c.countdown) << s;
    EXPECT_EQ(Shown(card_->buttonStateDiamondCount), c.diamondCount) << s;
    EXPECT_EQ(Shown(card_->transfareDurationText), c.duration) << s;
    EXPECT_EQ(Shown(card_->rocketImage), c.rocket) << s;
    EXPECT_EQ(Shown(card_->lockedFlagImage), c.locked) << s;
    // Only Idle and Transferring accept a tap; IdleNonInteractive shows the same content as Idle
    // and differs here.
    EXPECT_EQ(card_->buttonAction->interactable, c.tappable) << s;
    if (c.rocket) {
      EXPECT_EQ(card_->rocketImage->SpriteName(), "Image_Rocket_Small");
    }
  }
}

TEST_F(DiamondCardWidgetTest, ShineShowsOnlyOnAnIdleCardWithEnoughCoins) {
  Currency& coins = Currency::GetShared(CurrencyType::Coin);
  // The level 0 row costs 100, so 99 is one short and the single coin added later reaches the cost
  // exactly.
  coins.Add(99);
  card_->Init(nullptr, 0, State::Idle, false);
  EXPECT_FALSE(Shown(card_->shineEffectGo));
  coins.Add(1);
  EXPECT_FALSE(Shown(card_->shineEffectGo)) << "coin changes wait for the next Init";
  card_->Init(nullptr, 0, State::Idle, false);
  EXPECT_TRUE(Shown(card_->shineEffectGo));
  // The coins still suffice here, so it is the state alone that takes the shine away.
  card_->Init(nullptr, 0, State::IdleNonInteractive, false);
  EXPECT_FALSE(Shown(card_->shineEffectGo));
}

TEST_F(DiamondCardWidgetTest, TheActiveCardFollowsTheCardRecordWithItsCountdown) {
  Balancing::Instance->DiamondCardData = {Row(0, 100, 3, 60, 0, 0), Row(3, 900, 3, 20, 0, 0)};
  // The table was replaced after the converter had been created, so its values are loaded again
  // before a slot is taken from it.
  converter_->LoadValues();
  ConverterSlot& slot = *converter_->GetConverterSlotById(0);
  // A second card for the same level, set up as not active; it must keep its state when the record
  // changes.
  auto& other = UIDiamondCard::Build(scene_->CreateGameObject("PayoutCard"));
  other.Init(nullptr, 0, State::DiamondStats, false);
  card_->Init(nullptr, 0, State::Idle, true);

  slot.StartConverting(kNow + TimeSpan::FromMinutes(30));  // the card's slot: Transferring
  EXPECT_EQ(card_->CurrentCardState(), State::Transferring);
  EXPECT_EQ(card_->Slot(), &slot);
  // The expected text comes from the same helper the timer format is defined by, so this checks
  // the remaining time and not the format.
  const auto expected = Scripts::Helpers::GetShortTimer(TimeSpan::FromMinutes(30));
  EXPECT_EQ(card_->timeLeftTransferingTimerText->text, expected.Text);
  EXPECT_EQ(card_->timeLeftUnitLabelText->text, "min");
  EXPECT_EQ(other.CurrentCardState(), State::DiamondStats) << "only the active card follows";

  // The countdown follows the clock's tick and stops at zero past the end time.
  TimeController::CurrentUTCTimeLegacy = kNow + TimeSpan::FromMinutes(10);
  // Moving the clock alone does not redraw the card; the tick does. Ten of the 30 minutes are
  // gone, which leaves 20.
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(card_->timeLeftTransferingTimerText->text,
            Scripts::Helpers::GetShortTimer(TimeSpan::FromMinutes(20)).Text);
  // Fifteen minutes past the end the difference would be negative, and the card must show zero
  // instead.
  TimeController::CurrentUTCTimeLegacy = kNow + TimeSpan::FromMinutes(45);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(card_->timeLeftTransferingTimerText->text,
            Scripts::Helpers::GetShortTimer(TimeSpan()).Text);

  // A disabled card misses the record's changes.
  card_->GetGameObject().SetActive(false);
  // The record changes while the card is off, and the card still holds Transferring afterwards.
  converter_->SetActiveDiamondCardState(State::Idle);
  EXPECT_EQ(card_->CurrentCardState(), State::Transferring);
  card_->GetGameObject().SetActive(true);
  // Setting the state again after the card is back on brings it into line, although the record was
  // already told Idle.
  converter_->SetActiveDiamondCardState(State::Idle);
  EXPECT_EQ(card_->CurrentCardState(), State::Idle);
}

TEST_F(DiamondCardWidgetTest, TheButtonRaisesTheShownStateAndRow) {
  // No slot is passed, so the tap must take its state and row from what Init was given.
  card_->Init(nullptr, 2, State::Transferring, true);
  card_->buttonAction->onClick.Raise();
  ASSERT_TRUE(tapped_.has_value());
  EXPECT_EQ(tapped_->first, State::Transferring);
  EXPECT_EQ(tapped_->second, 2);

  // Forgets the first tap, so that it cannot pass for a second one.
  tapped_.reset();
  card_->GetGameObject().SetActive(false);
  // The click is raised directly, past any check a real press would meet, so the card itself has
  // to ignore it.
  card_->buttonAction->onClick.Raise();
  EXPECT_FALSE(tapped_.has_value()) << "a hidden card takes no tap";
}

}  // namespace
