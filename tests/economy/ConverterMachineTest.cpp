// The converter machine around its answers: the card's tap (a run, the not-enough-coins dialog or
// a boost video), the checks on entering the converter screen, the finish checks on the clock's
// tick only while that screen shows, the boost by video with its dialog and counters, and the
// slot look-ups and saved state they rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "core/TimeController.h"
#include "economy/UIDiamondCard.h"
#include "economy/UpgradeController.h"
#include "offers/FyberController.h"
#include "platform/AnalyticsService.h"
#include "platform/Localization.h"
#include "platform/PartnerSdk.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "quiz/UserExperienceController.h"
#include "server/OneSignalController.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using platform::DateTime;
using platform::PlayerPrefs;
using platform::TimeSpan;
using Scripts::CurrencyConverterController;
using Scripts::UpgradeController;
using SlotState = ConverterSlot::SlotState;
using CardState = DiamondCardState::State;
using UI::FeedbackScreenType;
using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;

// The tests drive the converter from outside through the card's tap event, the opening of screens,
// the clock's tick and the boost, then compare the requests that went out, the slot states, the
// dialogs and the counters. Time stands still unless a test moves it, and a run past its end stays
// converting until a tick or screen entry on the converter looks at it. The active card points at
// one slot, and the finish of that slot is what asks the server to end runs. Several tests make
// the backend fail on purpose, so that the slots stay as the converter left them before an answer.
constexpr const char* kActionsPath = "/api//actions";
const DateTime kNow(2026, 3, 2, 12, 0, 0);
constexpr SlotState L = SlotState::Locked, I = SlotState::Idle, C = SlotState::Converting,
                    F = SlotState::Finshed;

DiamondCardData Card(int level, int cost, int diamonds, int minutes) {
  DiamondCardData card;
  card.Level = level;
  card.CoinRequirement = cost;
  card.DiamondOutcome = diamonds;
  card.DurationInMinutes = minutes;
  return card;
}

class ConverterMachineTest : public economy_test::EconomyBackendTestApp {
 protected:
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    platform::Localization::SetLanguage("en");
    TimeController::CurrentUTCTimeLegacy = kNow;
    root_->AddComponent<UI::UIController>();
    // The levels differ in cost, slots and length of a run, so a test can tell which card was
    // used: level 0 costs 100 for 3 slots and 60 minutes, level 2 costs 500 for 5 slots and 30
    // minutes. Without an upgrade three of the six slots are unlocked.
    balancing_->DiamondCardData = {Card(0, 100, 3, 60), Card(1, 250, 4, 45), Card(2, 500, 5, 30),
                                   Card(3, 1000, 6, 20)};
    converter_->LoadValues();
  }

  ConverterSlot& Slot(int id, SlotState state, int minutesLeft = 0) {
    ConverterSlot& slot = *converter_->GetConverterSlotById(id);
    slot.State = state;
    // Only states with a run get an end time. With the default of 0 minutes the run ends exactly
    // at kNow.
    slot.EndTimeUtc = state == I || state == L ? TimeController::NullDateTime
                                               : kNow + TimeSpan::FromMinutes(minutesLeft);
    return slot;
  }
  std::vector<SlotState> States() const {
    std::vector<SlotState> states;
    for (const auto& slot : converter_->ConverterSlots()) states.push_back(slot->State);
    return states;
  }
  // The converter requests since the last ForgetRequests.
  std::vector<std::string> ActionBodies() const {
    std::vector<std::string> bodies;
    for (const auto& r : peer_.Requests())
      if (r.path == kActionsPath) bodies.push_back(r.body);
    // The backend keeps its whole list of requests, so the ones already seen are cut off the front
    // here. The minimum keeps the erase inside the list when it is shorter than the remembered
    // count.
    bodies.erase(bodies.begin(),
                 bodies.begin() + static_cast<long>(std::min(forgotten_, bodies.size())));
    return bodies;
  }
  void ForgetRequests() {
    // Must be zero before counting, as ActionBodies subtracts it. With 2 forgotten and 3 requests
    // in all, the count would otherwise come out as 1 instead of 3, and old requests would show up
    // again.
    forgotten_ = 0;
    forgotten_ = ActionBodies().size();
  }
  size_t forgotten_ = 0;
  // Raises the event of a card tap directly. The state is the one the caller passes, whatever the
  // converter's own card shows, and the level must exist in the card data because the look-up is
  // used without a null check.
  void Tap(CardState state, int level = 0) {
    UI::UIDiamondCard::OnActiveDiamondCardSelected.Raise(
        state, *converter_->GetDiamondCardDataByLevel(level));
  }
  static void Enter(GS screen, Tab tab = Tab::None) { UI::UIController::OpenScreen(screen, tab); }
  CardState CardShown() { return converter_->MyActiveDiamondCardState().State; }
};

TEST_F(ConverterMachineTest, CardTapStartsARunOnlyWithEnoughCoins) {
  // The title is the number of missing coins: 100 - 99 is 1 and 100 - 40 is 60. Exactly 100 is
  // enough to start. The last two rows have plenty of coins, so it is the card's state alone that
  // keeps the tap from doing anything.
  struct Case {
    int coins;
    CardState state;
    std::vector<std::string> bodies;
    std::vector<FeedbackScreenType> dialogs;
    const char* title;
  } cases[] = {
      {99, CardState::Idle, {}, {FeedbackScreenType::NotEnoughCoinsConverter}, "1"},
      {40, CardState::Idle, {}, {FeedbackScreenType::NotEnoughCoinsConverter}, "60"},
      {100, CardState::Idle, {"action=earn_gold_mass_start&count=3"}, {}, nullptr},
      {500, CardState::DiamondStats, {}, {}, nullptr},
      {500, CardState::IdleNonInteractive, {}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    // The rows share one fixture, so requests and dialogs of the row before have to be dropped
    // first.
    ForgetRequests();
    dialogs_.clear();
    // UpdateAmount takes a difference: going from 99 to 40 passes -59.
    Coins().UpdateAmount(c.coins - Coins().Amount());
    peer_.Answer("POST", kActionsPath, 200, R"({"status": 200, "data": {}})");
    Tap(c.state);
    Settle();
    EXPECT_EQ(ActionBodies(), c.bodies);
    EXPECT_EQ(DialogTypes(), c.dialogs);
    EXPECT_EQ(Coins().Amount(), c.coins) << "nothing is taken before the answer";
    if (c.title) {
      std::string expected =
          Scripts::Helpers::GetLocalizedString("Feedback.Converter.NotEnoughCoins.Title");
      // 7 is the length of the placeholder. If the text lacked it, find would return npos and
      // replace would throw, so the test would fail instead of comparing an unfilled title.
      expected.replace(expected.find("[value]"), 7, c.title);
      EXPECT_EQ(dialogs_.back()->TitleKey.Key, expected);
    }
  }
}

TEST_F(ConverterMachineTest, TheRunCountAndCostFollowTheActiveCardLevel) {
  UpgradeController::SetHasRoboUpgradeLevel2(true);
  // The upgrade alone is not enough here: this call unlocks the slots of level 2, and the count of
  // 5 in the request depends on it.
  converter_->UpdateLocalUnlockedSlots();
  // One coin below the cost of level 2, though far above that of level 0. The tap must therefore
  // be judged by the card it carries; adding 1 later makes exactly 500.
  Coins().UpdateAmount(499);
  Tap(CardState::Idle, 2);
  Settle();
  EXPECT_TRUE(ActionBodies().empty());
  Coins().UpdateAmount(1);
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 5, "active_slots": 5}})");
  Tap(CardState::Idle, 2);
  Settle();
  EXPECT_EQ(ActionBodies(), std::vector<std::string>{"action=earn_gold_mass_start&count=5"});
  EXPECT_EQ(States(), (std::vector<SlotState>{C, C, C, C, C, L}));
  // The length of the run also comes from level 2: 30 minutes and not the 60 of level 0.
  EXPECT_EQ(converter_->GetConverterSlotById(0)->EndTimeUtc, kNow + TimeSpan::FromMinutes(30));
}

TEST_F(ConverterMachineTest, SlotsFinishOnTheTickOnlyWhileTheConverterScreenShows) {
  // These end at 12:01 and 12:02, so both are overdue when the clock is put to 12:05. That they
  // still convert on the home screen shows that the check depends on the screen and not on the
  // time alone.
  Slot(0, C, 1);
  Slot(1, C, 2);
  Enter(GS::HomeScreen);
  TimeController::CurrentUTCTimeLegacy = kNow + TimeSpan::FromMinutes(5);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(States(), (std::vector<SlotState>{C, C, I, L, L, L}));
  EXPECT_TRUE(ActionBodies().empty());

  // On the vouchers tab nothing finishes either.
  Enter(GS::Bank, Tab::Bank_Vouchers);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(States(), (std::vector<SlotState>{C, C, I, L, L, L}));

  // The converter tab: the entry finishes both and the card's slot asks to end them, once.
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 2, "active_slots": 0}})");
  Enter(GS::Bank, Tab::Bank_Bank);
  // The request from the entry is still out at this tick, and it must not lead to a second one.
  TimeController::OnTickAction.Raise();
  Settle();
  EXPECT_EQ(ActionBodies(), std::vector<std::string>{"action=earn_gold_mass_end&count=2"});
  EXPECT_EQ(Diamonds().Amount(), 2);
  EXPECT_EQ(States(), (std::vector<SlotState>{I, I, I, L, L, L}));
  EXPECT_EQ(CardShown(), CardState::Idle);
  EXPECT_EQ(DialogTypes(), std::vector<FeedbackScreenType>{FeedbackScreenType::ConverterFinished});

  // While the screen stays, the tick finishes the next run when its time comes.
  ForgetRequests();
  // The card has to point at this slot, because only the finish of the card's slot sends the end
  // request. The run ends at 12:10, so the tick at 12:05 leaves it alone, and the one at exactly
  // 12:10 finishes it.
  converter_->MyActiveDiamondCardState().Slot = &Slot(0, C, 10);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(States(), (std::vector<SlotState>{C, I, I, L, L, L}));
  TimeController::CurrentUTCTimeLegacy = kNow + TimeSpan::FromMinutes(10);
  TimeController::OnTickAction.Raise();
  Settle();
  EXPECT_EQ(ActionBodies(), std::vector<std::string>{"action=earn_gold_mass_end&count=1"});
  // The backend still reports 2 successes, but only one slot is busy, so just one diamond joins
  // the 2 from before.
  EXPECT_EQ(Diamonds().Amount(), 3);
}

TEST_F(ConverterMachineTest, ScreenEntryPointsTheCardAtTheSlotWithTheLeastProgress) {
  struct Case {
    const char* name;
    // In the second row slot 1 has 20 minutes left against 10 for slot 0, so it is the least
    // advanced and gets the card. In the third row both busy slots are finished, and the earlier
    // one is taken.
    std::vector<SlotState> slots;  // converting slots: 10, 20, 30 minutes left by position
    int cardSlot;
    CardState card;
    size_t endRequests;
  } cases[] = {
      {"no busy slot", {I, I, I}, 0, CardState::Idle, 0},
      {"the converting slot with the most time left", {C, C, I}, 1, CardState::Transferring, 0},
      {"a finished one when none converts", {I, F, F}, 1, CardState::Idle, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetRequests();
    peer_.Answer("POST", kActionsPath, 500, "{}");  // the end request fails: the slots stay
    for (int id = 0; id < 3; ++id) Slot(id, c.slots[id], 10 * (id + 1));
    // Pointed at slot 2, which is the answer in none of the rows, so a match below shows that the
    // entry moved it.
    converter_->MyActiveDiamondCardState().Slot = converter_->GetConverterSlotById(2);
    Enter(GS::HomeScreen);
    // Opened without a tab, which counts as the converter screen too.
    Enter(GS::Bank);
    Settle();
    EXPECT_EQ(converter_->MyActiveDiamondCardState().Slot,
              converter_->GetConverterSlotById(c.cardSlot));
    EXPECT_EQ(CardShown(), c.card);
    EXPECT_EQ(ActionBodies().size(), c.endRequests);
  }
}

TEST_F(ConverterMachineTest, ReturningPlayer_AVersionOneSaveIsUpgradedOnEntry) {
  // The save names no ConverterVersion and is read as version 1. Its end time is 10:00 on the
  // test's day, two hours before the clock, so the run is due as soon as the screen is entered.
  PlayerPrefs::SetString(
      CurrencyConverterController::SaveKey,
      R"({"converterSlots": [{"Id": 0, "State": 3, "endTimeUtcUnix": "1772445600"}]})");
  converter_->LoadValues();
  ASSERT_EQ(converter_->ConverterVersion(), 1);
  // The end request fails, so the upgrade checked below does not depend on a successful answer.
  peer_.Answer("POST", kActionsPath, 500, "{}");
  Enter(GS::Bank);
  Settle();
  EXPECT_EQ(ActionBodies(), std::vector<std::string>{"action=earn_gold_mass_end&count=1"});
  EXPECT_TRUE(Tutorial::UserExperienceController::HasUnlockedDiamondCard());
  EXPECT_NE(
      PlayerPrefs::GetString(CurrencyConverterController::SaveKey).find(R"("ConverterVersion":2)"),
      std::string::npos);
  EXPECT_EQ(converter_->ConverterVersion(), 1) << "held until the next start";
}

// The counterpart of the upgrade test: with no save written, entering the screen must neither mark
// the card as unlocked nor send a request.
TEST_F(ConverterMachineTest, ANewPlayerWithoutASaveIsNoExistingUser) {
  Enter(GS::Bank);
  Settle();
  EXPECT_FALSE(Tutorial::UserExperienceController::HasUnlockedDiamondCard());
  EXPECT_TRUE(ActionBodies().empty());
}

TEST_F(ConverterMachineTest, BoostShortensConvertingSlotsAndCountsIt) {
  root_->AddComponent<Scripts::OneSignalController>();
  Eng().StepFrames(1);
  // Set beforehand so that its absence later shows that the boost removed it.
  platform::PushService::SendTag("HasNotBoosted", "True");
  CurrencyConverterController::SetConverterStartCount(1);
  // The boost takes ten minutes off each run. Slot 0 with 5 left falls to 11:55 and is finished,
  // while slot 1 goes from 30 to 20 and keeps converting.
  Slot(0, C, 5);
  Slot(1, C, 30);
  // The card follows slot 1, which does not finish, so the finish of slot 0 sends no end request.
  converter_->MyActiveDiamondCardState().Slot = converter_->GetConverterSlotById(1);
  peer_.Answer("POST", kActionsPath, 500, "{}");
  converter_->BoostAllConvertingSlots();
  Settle();

  EXPECT_EQ(States(), (std::vector<SlotState>{F, C, I, L, L, L}));
  EXPECT_EQ(converter_->GetConverterSlotById(1)->EndTimeUtc, kNow + TimeSpan::FromMinutes(20));
  EXPECT_TRUE(ActionBodies().empty()) << "slot 0 is not the card's";
  EXPECT_EQ(CurrencyConverterController::ConverterBoostCount(), 1);
  EXPECT_EQ(converter_->MyActiveDiamondCardState().BoostCount, 1);
  EXPECT_EQ(platform::PushService::Tags().count("HasNotBoosted"), 0u);
  // Stops the test here if the dialog is missing, because the next line reads the first entry.
  ASSERT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{FeedbackScreenType::BoostSuccessfullyAskUpgrade});
  // The picture number is one more than the level: level 1, the next one, has 02, and the highest
  // level, 3, has 04.
  EXPECT_EQ(dialogs_[0]->ImageSpriteString, "Image_Card_02");  // the next level's card

  // At the highest level the other dialog shows the current card; no converting slot still
  // counts the boost.
  UpgradeController::SetHasRoboUpgradeLevel3(true);
  dialogs_.clear();
  Slot(0, I);
  Slot(1, I);
  converter_->BoostAllConvertingSlots();
  ASSERT_EQ(DialogTypes(),
            std::vector<FeedbackScreenType>{FeedbackScreenType::BoostSuccessfullyMaxUpgraded});
  EXPECT_EQ(dialogs_[0]->ImageSpriteString, "Image_Card_04");
  EXPECT_EQ(CurrencyConverterController::ConverterBoostCount(), 2);
}

TEST_F(ConverterMachineTest, ATapOnATransferringCardWaitsForTheBoostVideo) {
  peer_.Answer("POST", "/api/fybers/7/videos", 200, R"({"status": 0, "data": {}})");
  auto& fyber = root_->AddComponent<Quiz::FyberController>();
  AppStartController::OnAppStartFinished.Raise();
  Eng().Advance(10.5);
  // The partner has not answered yet: the wait holds the spinner until it reports no video.
  Tap(CardState::Transferring);
  Eng().Advance(0.25);
  EXPECT_TRUE(SpinnerOn());
  // Raised by hand in place of the partner's reply. It has to end the wait, hide the spinner and
  // tell the player that there is no video.
  Quiz::FyberController::OnVideoAdNotAvailable.Raise();
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(DialogTypes(), std::vector<FeedbackScreenType>{FeedbackScreenType::NoMoreVideos});

  // A loaded video plays for the converter boost.
  dialogs_.clear();
  // Required to succeed, since the tap below relies on a loaded video.
  ASSERT_TRUE(platform::PartnerSdk::DeliverFyberAd(platform::PartnerSdk::AdFormat::RewardedVideo));
  Tap(CardState::Transferring);
  Eng().Advance(0.25);
  // The usage records what the video was played for, which sets the converter boost apart from
  // other uses of the same video.
  EXPECT_EQ(fyber.LastVideoUsage(), Offerwall::VideoAdSource::BoostConverterSlot);
  EXPECT_FALSE(SpinnerOn());
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(ConverterMachineTest, SlotLookUps) {
  // With all unlocked slots idle the look-up still gives a slot, the first one, and not null.
  EXPECT_EQ(converter_->GetSlotWithTheLeastProgress(), converter_->GetConverterSlotById(0));
  Slot(1, F);
  Slot(2, F);
  EXPECT_EQ(converter_->GetNextConverterSlotOfState(F), converter_->GetConverterSlotById(1));
  EXPECT_EQ(converter_->GetSlotWithTheLeastProgress(), converter_->GetConverterSlotById(1));
  // A state that no slot is in gives null, so the result must be checked before use.
  EXPECT_EQ(converter_->GetNextConverterSlotOfState(SlotState::Active), nullptr);
  // Slot 1 is still finished here, but a converting slot comes before a finished one. Among
  // converting slots the latest end wins, so one extra minute, 31 against 30, moves the choice to
  // slot 2 below.
  Slot(0, C, 30);
  Slot(2, C, 30);  // a tie goes to the earlier slot
  EXPECT_EQ(converter_->GetSlotWithTheLeastProgress(), converter_->GetConverterSlotById(0));
  Slot(2, C, 31);
  EXPECT_EQ(converter_->GetSlotWithTheLeastProgress(), converter_->GetConverterSlotById(2));
}

}  // namespace
