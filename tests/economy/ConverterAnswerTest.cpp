// Converter answers end to end: the mass start (142) and mass end (143) answered by a loopback
// backend and applied to the converter's slots, coins, diamonds, published figures and dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IntVariable.h"
#include "core/TimeController.h"
#include "platform/PlayerPrefs.h"
#include "tests/economy/EconomyBackendTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using platform::DateTime;
using platform::TimeSpan;
using ScriptableObjects::Variables::IntVariable;
using Scripts::CurrencyConverterController;
using SlotState = ConverterSlot::SlotState;
using UI::FeedbackScreenType;

// Start and end requests go out through the real channel, a loopback backend returns a chosen JSON
// body, and the tests check what the converter makes of it. Slots are first put into known states,
// then a request is sent and Settle carries the answer through. The answer's count of successful
// actions, its count of active slots and its coin figure together decide the new slot states, the
// coins and the diamonds. A table covers single answers; the tests after it cover sequences, where
// an end request must not be repeated while one is out but must be possible again after its
// answer.
constexpr const char* kActionsPath = "/api//actions";
const DateTime kNow(2026, 3, 2, 12, 0, 0);
constexpr int kRunMinutes = 60;

DiamondCardData Card(int level, int diamonds) {
  DiamondCardData card;
  card.Level = level;
  card.CoinRequirement = 100;
  card.DiamondOutcome = diamonds;
  card.DurationInMinutes = kRunMinutes;
  return card;
}

class ConverterAnswerTest : public economy_test::EconomyBackendTestApp {
 protected:
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    // The clock is fixed so that end times can be compared exactly: a run of 60 minutes started
    // now ends at 13:00.
    TimeController::CurrentUTCTimeLegacy = kNow;
    // Level 0 (no robo upgrade) unlocks 3 of the 6 slots of the highest level.
    balancing_->DiamondCardData = {Card(0, 3), Card(1, 4), Card(2, 5), Card(3, 6)};
    // Loaded only after the cards are in place, since the three unlocked and three locked slots
    // that the tests expect follow from them.
    converter_->LoadValues();
    Coins().Add(500);
  }

  // Puts a slot in a state without announcing it, as a restored save does.
  ConverterSlot& Slot(int id, SlotState state, int minutesLeft = 0) {
    // The result is used without a null check, so the id must be one of the loaded slots, 0 to 5.
    ConverterSlot& slot = *converter_->GetConverterSlotById(id);
    slot.State = state;
    // Idle and locked slots have no run and so no end time; the minutes passed for them are
    // ignored. A negative number puts the end in the past: -1 gives 11:59.
    slot.EndTimeUtc = state == SlotState::Idle || state == SlotState::Locked
                          ? TimeController::NullDateTime
                          : kNow + TimeSpan::FromMinutes(minutesLeft);
    return slot;
  }
  std::vector<SlotState> States() const {
    std::vector<SlotState> states;
    for (const auto& slot : converter_->ConverterSlots()) states.push_back(slot->State);
    return states;
  }
  // Lists the bodies in order of arrival since the test began, so in a test with two requests the
  // second check sees both. Requests to other paths are left out.
  std::vector<std::string> ActionBodies() const {
    std::vector<std::string> bodies;
    for (const auto& r : peer_.Requests())
      if (r.path == kActionsPath) bodies.push_back(r.body);
    return bodies;
  }
};

constexpr SlotState L = SlotState::Locked, I = SlotState::Idle, C = SlotState::Converting,
                    F = SlotState::Finshed;

// One exchange with its expected result. The before list covers only the three unlocked slots,
// while the after list covers all six, so a row also shows that the locked ones stay locked.
struct AnswerCase {
  const char* name;
  bool isEnd;
  std::vector<SlotState> before;  // slots 0 to 2; Converting ones have 30 minutes left
  // Sent with HTTP status 200 in each row. The status inside the body is separate:
  // FailureStatusChangesNothing has a 1 there, and its coins of 0 are not applied.
  const char* answer;
  std::vector<SlotState> after;
  // The fixture starts with 500. A coin figure in the answer replaces the amount, and without one
  // the 500 stay.
  int coins;
  // Counts one diamond for each collected slot and not the card's DiamondOutcome: three collected
  // slots give 3, although a slot that is merely freed gives none.
  int diamonds;
  // Counts rounds of starting and not slots. StartAll starts three slots at once and expects 1;
  // StartFollowsActiveSlots starts one for the successful action and two more to match the active
  // slots, and expects 2.
  int startCount;
  std::vector<FeedbackScreenType> dialogs;
};

class ConverterAnswerCaseTest : public ConverterAnswerTest,
                                public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConverterAnswerCaseTest, AppliesTheServersSlotCountsAndCoins) {
  const AnswerCase& c = GetParam();
  for (int id = 0; id < static_cast<int>(c.before.size()); ++id) Slot(id, c.before[id], 30);
  peer_.Answer("POST", kActionsPath, 200, c.answer);
  // Taken before sending, because the answer changes which slots are busy.
  const int busy = static_cast<int>(converter_->GetAllBusyConverterSlots().size());
  if (c.isEnd)
    currencyChannel_->SendEndMassConvertGold(busy);
  else
    currencyChannel_->SendStartMassConvertGold(3);
  // Checked before Settle, which lets the answer arrive and hides the spinner again.
  EXPECT_TRUE(SpinnerOn());
  Settle();

  EXPECT_EQ(ActionBodies().size(), 1u) << "no further request while collecting";
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(States(), c.after);
  EXPECT_EQ(Coins().Amount(), c.coins);
  EXPECT_EQ(Diamonds().Amount(), c.diamonds);
  EXPECT_EQ(CurrencyConverterController::ConverterStartCount(), c.startCount);
  EXPECT_EQ(DialogTypes(), c.dialogs);
  for (const auto& slot : converter_->ConverterSlots()) {
    // Only slots that were idle before and convert now were started by this answer. One that was
    // already converting keeps its own 30 minutes and is left out. The id is compared with the
    // size first, because the before list has just three entries for six slots.
    if (slot->State == SlotState::Converting && slot->Id < static_cast<int>(c.before.size()) &&
        c.before[slot->Id] == SlotState::Idle) {
      EXPECT_EQ(slot->EndTimeUtc, kNow + TimeSpan::FromMinutes(kRunMinutes)) << slot->Id;
    }
  }
  int finished = 0, busyAfter = 0, unlocked = 0;
  // Recomputes the published figures from the slots themselves. A finished slot counts both as
  // processing and as ready to collect, and capacity is whatever is not locked: {C, C, C, L, L, L}
  // gives 3, 0 and 3.
  for (SlotState s : States()) {
    finished += s == F;
    busyAfter += s == F || s == C;
    unlocked += s != L;
  }
  EXPECT_EQ(IntVariable::GetShared("converterProcessingDiamonds").Value, busyAfter);
  EXPECT_EQ(IntVariable::GetShared("converterDiamondsToCollect").Value, finished);
  EXPECT_EQ(IntVariable::GetShared("converterCapacity").Value, unlocked);
}

// One dialog is expected however many slots were collected; an end answer that collects nothing
// shows none.
const std::vector<FeedbackScreenType> kFinished{FeedbackScreenType::ConverterFinished};

// Each row becomes a test of its own under its name, so names must be unique and made of letters,
// digits or underscores. StartMoreThanIdle reports 5 successes with two idle slots and simply
// starts those two; its active count of 0 does not stop the slot already running. EndFewerThanBusy
// collects the finished slot 2 and one converting slot for its 2 successes, and the remaining one
// is freed without a diamond.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConverterAnswerCaseTest,
    ::testing::Values(
        AnswerCase{"StartAll",
                   false,
                   {I, I, I},
                   R"({"status": 200, "data": {"successful_actions": 3, "active_slots": 3,
                       "user": {"coins": 400}}})",
                   {C, C, C, L, L, L},
                   400,
                   0,
                   1,
                   {}},
        AnswerCase{"StartMoreThanIdle",
                   false,
                   {I, C, I},
                   R"({"status": 200, "data": {"successful_actions": 5, "active_slots": 0,
                       "user": {"coins": 400}}})",
                   {C, C, C, L, L, L},
                   400,
                   0,
                   1,
                   {}},
        AnswerCase{"StartNothingOnlyCoins",
                   false,
                   {I, I, I},
                   R"({"status": 200, "data": {"successful_actions": 0, "active_slots": 0,
                       "user": {"coins": 450}}})",
                   {I, I, I, L, L, L},
                   450,
                   0,
                   0,
                   {}},
        // The server converts two more than the device knows of (a reinstall).
        AnswerCase{"StartFollowsActiveSlots",
                   false,
                   {I, I, I},
                   R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 3,
                       "user": {"coins": 500}}})",
                   {C, C, C, L, L, L},
                   500,
                   0,
                   2,
                   {}},
        AnswerCase{"CoinsMinusOneKeepsCoins",
                   false,
                   {I, I, I},
                   R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 1,
                       "user": {"id": 7}}})",
                   {C, I, I, L, L, L},
                   500,
                   0,
                   1,
                   {}},
        AnswerCase{"NoUserBlockKeepsCoins",
                   false,
                   {I, I, I},
                   R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 1}})",
                   {C, I, I, L, L, L},
                   500,
                   0,
                   1,
                   {}},
        AnswerCase{"FailureStatusChangesNothing",
                   false,
                   {I, I, I},
                   R"({"status": 1, "data": {"successful_actions": 3, "active_slots": 3,
                       "user": {"coins": 0}}})",
                   {I, I, I, L, L, L},
                   500,
                   0,
                   0,
                   {}},
        // Finished ones first, then the converting one is finished early and collected; no
        // active slot left frees every unlocked slot, locked ones keep the card level's lock.
        AnswerCase{"EndNoneActive",
                   true,
                   {F, C, F},
                   R"({"status": 200, "data": {"successful_actions": 3, "active_slots": 0,
                       "user": {"coins": 500}}})",
                   {I, I, I, L, L, L},
                   500,
                   3,
                   0,
                   kFinished},
        // Slot 0, the card's, finishes on the way without asking to end the run again.
        AnswerCase{"EndFewerThanBusy",
                   true,
                   {C, C, F},
                   R"({"status": 200, "data": {"successful_actions": 2, "active_slots": 0,
                       "user": {"coins": 520}}})",
                   {I, I, I, L, L, L},
                   520,
                   2,
                   0,
                   kFinished},
        AnswerCase{"EndNothingCollected",
                   true,
                   {C, I, I},
                   R"({"status": 200, "data": {"successful_actions": 0, "active_slots": 0}})",
                   {I, I, I, L, L, L},
                   500,
                   0,
                   0,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConverterAnswerTest, EndAnswersWithActiveSlotsLeftSendOneEndRequestNotOnePerAnswer) {
  // One finished and one converting slot are both busy, which makes the count of 2 in the request.
  Slot(0, F, -1);
  Slot(1, C, 30);
  // Every end answer reports two slots still active on the server.
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 2}})");
  converter_->CollectAllWorkingDiamondSlots();
  converter_->CollectAllWorkingDiamondSlots();  // the same request is out: nothing more
  Settle();
  // Gives a follow-up request time to appear, so the single body checked next really means that
  // the answer caused none.
  Eng().Advance(1);
  Settle();

  // Slot 0 is collected and started again for the server's second active slot; the answer
  // itself asks nothing further.
  EXPECT_EQ(ActionBodies(), (std::vector<std::string>{"action=earn_gold_mass_end&count=2"}));
  EXPECT_EQ(Diamonds().Amount(), 1);
  EXPECT_EQ(States(), (std::vector<SlotState>{C, C, I, L, L, L}));
  EXPECT_EQ(DialogTypes(), kFinished);
  EXPECT_FALSE(SpinnerOn());

  // The next finish asks again, once; the answer with none active collects both.
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 2, "active_slots": 0}})");
  // The first answer has ended the wait for a reply, so this call sends again. Its 2 successes
  // collect slots 0 and 1, which brings the single diamond from before to 3.
  converter_->CollectAllWorkingDiamondSlots();
  Settle();
  EXPECT_EQ(ActionBodies(), (std::vector<std::string>{"action=earn_gold_mass_end&count=2",
                                                      "action=earn_gold_mass_end&count=2"}));
  EXPECT_EQ(Diamonds().Amount(), 3);
  EXPECT_EQ(States(), (std::vector<SlotState>{I, I, I, L, L, L}));
}

TEST_F(ConverterAnswerTest, TheActiveCardFollowsItsSlotThroughARun) {
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 3, "active_slots": 3}})");
  currencyChannel_->SendStartMassConvertGold(3);
  Settle();
  // The card has no run of its own: it shows Transferring while its slot converts and returns to
  // Idle once that slot has been collected.
  EXPECT_EQ(converter_->MyActiveDiamondCardState().State, DiamondCardState::State::Transferring);

  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 3, "active_slots": 0}})");
  converter_->CollectAllWorkingDiamondSlots();
  Settle();
  EXPECT_EQ(converter_->MyActiveDiamondCardState().State, DiamondCardState::State::Idle);
  EXPECT_EQ(Diamonds().Amount(), 3);
  EXPECT_EQ(ActionBodies().size(), 2u);
}

TEST_F(ConverterAnswerTest, AnEndAnswerWithAFailureStatusLetsTheNextEndRequestGoOut) {
  Slot(0, F, -1);
  // Even a refused end answer has to clear the mark that a request is out. If it stayed set, the
  // second call below would be dropped just like the repeated call in the test with two active
  // slots.
  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 1, "data": {"successful_actions": 0, "active_slots": 1}})");
  converter_->CollectAllWorkingDiamondSlots();
  Settle();
  EXPECT_EQ(States(), (std::vector<SlotState>{F, I, I, L, L, L})) << "a refusal collects nothing";

  peer_.Answer("POST", kActionsPath, 200,
               R"({"status": 200, "data": {"successful_actions": 1, "active_slots": 0}})");
  converter_->CollectAllWorkingDiamondSlots();
  Settle();
  EXPECT_EQ(ActionBodies(), (std::vector<std::string>{"action=earn_gold_mass_end&count=1",
                                                      "action=earn_gold_mass_end&count=1"}))
      << "without entering the converter screen again";
  EXPECT_EQ(Diamonds().Amount(), 1);
}

TEST_F(ConverterAnswerTest, AFailedRequestOnlyHidesTheSpinner) {
  Slot(0, C, 30);
  // Here the HTTP request itself fails, unlike an answer with a failure status in its body. The
  // slot keeps converting, so nothing is lost and the request can be made again.
  peer_.Answer("POST", kActionsPath, 500, R"({"status": 9999})");
  currencyChannel_->SendEndMassConvertGold(1);
  Settle();
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(States(), (std::vector<SlotState>{C, I, I, L, L, L}));
  EXPECT_TRUE(dialogs_.empty());
}

}  // namespace
