// The partner daily task: the day's draw from the merged list (kept for its day, the list left
// in its order), the player's road from the offer dialog to the bonus, the install report sent
// once for the task's own offer, and the task's tile.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppOfferController.h"
#include "offers/FinishedOfferData.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/OfferwallController.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Offerwall::AppOfTheDayData;
using Offerwall::AppOfTheDayDataPtr;
using Offerwall::OfferwallEntry;
using platform::DateTime;
using Scripts::FyberDailyTask;
using Scripts::FyberDailyTaskController;
using Scripts::FyberDailyTaskPtr;
using State = FyberDailyTask::FyberDailyTaskState;

// The id goes into the title, both addresses and the teaser, so a check on one of those fields
// tells which offer it came from. The reward is passed twice, so that both reward fields of the
// record carry the same figure.
AppOfTheDayDataPtr Offer(const std::string& id, int reward, OfferwallEntry network = OfferwallEntry::Fyber) {
  return std::make_shared<AppOfTheDayData>(network, "Game " + id, "https://click.example/" + id,
                                           "https://icon.example/" + id, id, id, true, 1, reward,
                                           "Teaser " + id, reward);
}

// The counter is static and runs on through the whole test process, so two transactions for the
// same offer still differ in their id ("t1", "t2"). A test that sends an install twice therefore
// sends two separate transactions, not one repeated.
Payout::FinishedOfferData Transaction(const std::string& type, const std::string& offerId, int amount = 40) {
  static int next = 0;
  Payout::FinishedOfferData data;
  data.TransactionId = "t" + std::to_string(++next);
  data.Type = type;
  data.OfferId = offerId;
  data.Amount = amount;
  data.Currency = "coins";
  return data;
}

// Shared setup for the task tests: the controllers live on one scene object, the backend is a
// local peer that records its requests, and the two events that matter are collected in vectors.
// Tests act by raising the same static events the controllers listen to.
class FyberDailyTaskTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Controllers");
    balancing_ = &AddBalancing(root);
    root.AddComponent<GameState>().UserIdFromServer = 7;
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    list_ = &root.AddComponent<Scripts::AppOfferController>();
    controller_ = &root.AddComponent<FyberDailyTaskController>();
    // The handler stores the pointer as it comes, null included. It is the shared task and no
    // copy, so an event stored earlier shows the task's present state, not the one it had when the
    // event was raised.
    changed_ = FyberDailyTaskController::OnFyberDailyTaskStateChanged.Subscribe(
        [this](const FyberDailyTaskPtr& task) { events_.push_back(task); });
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data); });
    // Noon leaves hours on both sides before the date changes, so a test that doesn't move the
    // clock stays within one task day.
    SetNow(DateTime(2026, 3, 10, 12, 0, 0));
  }

  // The clock is a static value that outlives a test, which is why SetUp sets it again each time.
  static void SetNow(DateTime now) { TimeController::CurrentUTCTimeLegacy = now; }
  // Assigning the list raises no event here, so the controller takes notice at the next check or
  // draw, which the test has to trigger itself.
  void Offers(std::vector<AppOfTheDayDataPtr> offers) { list_->AppOffers = std::move(offers); }
  std::vector<std::string> ListIds() const {
    std::vector<std::string> ids;
    for (const auto& offer : list_->AppOffers) ids.push_back(offer->OfferID);
    return ids;
  }
  // Path and body must both match exactly. The peer's record grows through the test and includes
  // reports it answered with an error, so a test with several cases compares the count before and
  // after.
  size_t ReportsSent() const {
    size_t count = 0;
    for (const auto& request : peer_.Requests())
      if (request.path == "/api/preofferwalls/tasks" && request.body == "type=fyber_daily_offer") ++count;
    return count;
  }
  // A task drawn, started from its dialog and back from the partner's app.
  FyberDailyTaskPtr PendingTask(const AppOfTheDayDataPtr& offer) {
    // With a single offer the draw can have one result only. The check keeps a task already drawn
    // for the day, so a test that has one must first clear it with SetFyberDailyTask(nullptr).
    Offers({offer});
    controller_->CheckFyberDailyTask();
    Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(offer);
    // Pausing and resuming the engine plays the trip to the partner's app and back; it is the
    // resume that turns the started task into a pending one.
    Eng().SetPaused(true);
    Eng().SetPaused(false);
    return controller_->CurrentFyberDailyTask();
  }

  // These point to components owned by the scene object; the fixture only borrows them and must
  // not delete them.
  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  Scripts::AppOfferController* list_ = nullptr;
  FyberDailyTaskController* controller_ = nullptr;
  std::vector<FyberDailyTaskPtr> events_;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  // Members rather than locals of SetUp, because the handlers have to stay in place through the
  // whole test body.
  engine::Subscription changed_, opened_;
};

TEST_F(FyberDailyTaskTest, Draw_PicksWithinTheRewardRangeElseTheLowestAndKeepsTheListOrder) {
  struct Case {
    const char* name;
    std::vector<int> rewards;
    // The ids expected to come up. An offer's id is its position in rewards, so "2" means the
    // third figure.
    std::set<std::string> drawable;
  };
  // The upper end is 400: 400 can be drawn, 401 can't, and 0 is admitted too. In the second case
  // nothing is within range, so of 900, 450, 401 and 450 the lowest, at position 2, is the only
  // possible draw.
  const Case cases[] = {
      {"both ends admitted", {50, 400, 500}, {"0", "1"}},
      {"none in range: the lowest", {900, 450, 401, 450}, {"2"}},
      {"one in range", {0, 401}, {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AppOfTheDayDataPtr> offers;
    for (size_t i = 0; i < c.rewards.size(); ++i) offers.push_back(Offer(std::to_string(i), c.rewards[i]));
    Offers(offers);
    const std::vector<std::string> order = ListIds();
    std::set<std::string> drawn;
    // Repeated because the draw is random. With two equally likely offers, the chance that one of
    // them never comes up in 80 draws is 2 to the power of -79.
    for (int i = 0; i < 80; ++i) {
      // This call draws afresh each time, unlike GetFyberDailyTask, which returns the day's task
      // while it is valid.
      const FyberDailyTaskPtr task = controller_->GetNewFyberDailyTask();
      ASSERT_TRUE(task);
      EXPECT_EQ(task->State, State::Open);
      EXPECT_EQ(task->StartDateTimeUnixStamp, 0);
      drawn.insert(task->AppOfTheDayData->OfferID);
      // The task holds the list's own record.
      EXPECT_EQ(task->AppOfTheDayData, list_->AppOffers[std::stoul(task->AppOfTheDayData->OfferID)]);
    }
    // Comparing the sets works both ways: each admitted offer came up at least once and no other
    // offer did.
    EXPECT_EQ(drawn, c.drawable);
    EXPECT_EQ(ListIds(), order) << "the shared list keeps its order";
  }
}

TEST_F(FyberDailyTaskTest, Draw_NoTaskWhenSwitchedOffOrWithoutOffers) {
  // The list is still empty here, and the event is raised all the same, with a null task, so that
  // listeners learn there is nothing to show.
  controller_->CheckFyberDailyTask();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_FALSE(events_[0]) << "the check reports no task too";
  EXPECT_TRUE(Logged("GetNewDyberDailyTask | Feature disabled or no gaming offer available!"));
  Offers({Offer("1", 100)});
  // An offer is present now, so the switch alone accounts for the missing task. Turning it on
  // again shows that a refusal is not remembered.
  balancing_->FyberDailyTaskActive = false;
  EXPECT_FALSE(controller_->GetFyberDailyTask());
  balancing_->FyberDailyTaskActive = true;
  EXPECT_TRUE(controller_->GetFyberDailyTask());
}

TEST_F(FyberDailyTaskTest, Draw_TheDaysDrawStaysUntilTheDateChanges) {
  Offers({Offer("1", 100), Offer("2", 100), Offer("3", 100)});
  // One minute before midnight, so that the next step of the clock crosses the date although
  // hardly any time passes. The date decides, not an age of 24 hours.
  SetNow(DateTime(2026, 3, 10, 23, 59, 0));
  Scripts::AppOfferController::OnAppOffersUpdated.Raise();
  const FyberDailyTaskPtr drawn = controller_->CurrentFyberDailyTask();
  ASSERT_TRUE(drawn);
  for (int i = 0; i < 20; ++i) {
    // The comparison is by pointer, so a redraw that happened to land on the same offer would
    // still be noticed as a new task.
    EXPECT_EQ(controller_->GetFyberDailyTask(), drawn);
    SaveController::OnSaveGameLoaded.Raise();
  }
  EXPECT_EQ(controller_->CurrentFyberDailyTask(), drawn);
  SetNow(DateTime(2026, 3, 11, 0, 0, 0));
  EXPECT_NE(controller_->GetFyberDailyTask(), drawn);

  // A started task belongs to its start day, whatever its state.
  const FyberDailyTaskPtr task = controller_->CurrentFyberDailyTask();
  // The start stamps the task with the present clock, 11 March 00:00:00. It therefore holds until
  // 23:59:59 of that day and is replaced one second later.
  Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(task->AppOfTheDayData);
  // Set by hand to show that a finished task still occupies its day and isn't replaced by a fresh
  // one.
  task->State = State::Rewarded;
  SetNow(DateTime(2026, 3, 11, 23, 59, 59));
  EXPECT_EQ(controller_->GetFyberDailyTask(), task);
  SetNow(DateTime(2026, 3, 12, 0, 0, 0));
  Offers({Offer("4", 100)});  // the start left the other offers used
  controller_->CheckFyberDailyTask();
  ASSERT_TRUE(controller_->CurrentFyberDailyTask());
  EXPECT_NE(controller_->CurrentFyberDailyTask(), task);
  EXPECT_EQ(controller_->CurrentFyberDailyTask()->State, State::Open);
}

TEST_F(FyberDailyTaskTest, Road_TheStartedOfferIsTheSelectedOneAndTheReturnMakesItPending) {
  const auto shown = Offer("1", 100);
  const auto other = Offer("2", 100);
  Offers({shown});
  controller_->CheckFyberDailyTask();
  // Drops the event of the draw, so that what follows can only come from the selection.
  events_.clear();
  // The selection carries the offer the player opened; the task follows it.
  Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(other);
  const FyberDailyTaskPtr task = controller_->CurrentFyberDailyTask();
  EXPECT_EQ(task->AppOfTheDayData, other);
  EXPECT_EQ(task->State, State::UserStartedAppTask);
  // The start time is taken from the controlled clock, which SetUp left at noon.
  EXPECT_EQ(task->StartDateTimeUnixStamp,
            Scripts::Helpers::UnixTimestampFromDateTime(DateTime(2026, 3, 10, 12, 0, 0)));
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_.back(), task);

  // The second selection names the other offer on purpose: if it were accepted, the task's offer
  // would change and give it away.
  Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(shown);
  EXPECT_EQ(task->AppOfTheDayData, other) << "a started task is not started again";
  // How many events a start raises is left open; the count is taken here so that the return can be
  // checked for exactly one more.
  const size_t startEvents = events_.size();
  // Leaving the app must not change the state yet, since the player has not come back from the
  // partner's app.
  Eng().SetPaused(true);
  EXPECT_EQ(task->State, State::UserStartedAppTask);
  Eng().SetPaused(false);
  EXPECT_EQ(task->State, State::Pending);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0]->Type, UI::FeedbackScreenType::FyberOfferDelay);
  EXPECT_EQ(events_.size(), startEvents + 1);
  // The task is pending by now, so a second round trip finds nothing to move on and must not show
  // the delay dialog again.
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  EXPECT_EQ(dialogs_.size(), 1u) << "only a started task waits for the return";
}

TEST_F(FyberDailyTaskTest, Report_OnlyTheInstallOfTheTasksOwnOfferAndOnlyOnce) {
  struct Case {
    const char* name;
    // The network of the task's offer decides which transaction type counts as its install:
    // "fyber" for Fyber and "ayet_studios" for AyeTStudios. A matching offer id under another type
    // is not enough.
    OfferwallEntry network;
    std::vector<Payout::FinishedOfferData> transactions;
    size_t reports;
  };
  // The foreign id differs from the task's own by one in the last digit. A comparison through a
  // number type as coarse as a float would take both for the same offer.
  const Case cases[] = {
      {"another offer", OfferwallEntry::Fyber, {Transaction("fyber", "1200034568")}, 0},
      {"the offer, twice", OfferwallEntry::Fyber,
       {Transaction("fyber", "1200034567"), Transaction("fyber", "1200034567")}, 1},
      {"another network's type", OfferwallEntry::Fyber, {Transaction("ayet_studios", "1200034567")}, 0},
      {"other types", OfferwallEntry::Fyber,
       {Transaction("tap_research", "1200034567"), Transaction("fyber_video", "1200034567")}, 0},
      {"second network's offer, main partner's type", OfferwallEntry::AyeTStudios,
       {Transaction("fyber", "1200034567")}, 0},
      {"second network's own install", OfferwallEntry::AyeTStudios,
       {Transaction("ayet_studios", "1200034567")}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the task of the previous case would still be valid for the day, and the new
    // offer would never be drawn.
    controller_->SetFyberDailyTask(nullptr);
    const FyberDailyTaskPtr task = PendingTask(Offer("1200034567", 100, c.network));
    const size_t before = ReportsSent();
    // The transactions of a case are raised without settling in between, so in the case with two
    // the second arrives before the first report has been dealt with. One report must still be the
    // result.
    for (const auto& transaction : c.transactions)
      Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(transaction);
    Settle();
    EXPECT_EQ(ReportsSent() - before, c.reports);
    EXPECT_EQ(task->IsReported, c.reports > 0);
    // Reporting the install does not finish the task. That takes the separate "fyber_daily_offer"
    // transaction.
    EXPECT_EQ(task->State, State::Pending);
  }
}

// The install counts as reported only once the backend took the report: a failed one leaves
// the task waiting, and the next "fyber" transaction of the offer sends it again.
TEST_F(FyberDailyTaskTest, Report_AFailedOneIsSentAgainWithTheNextInstallTransaction) {
  const FyberDailyTaskPtr task = PendingTask(Offer("1200034567", 100));
  // Code 0 stands for no answer at all, the others for the HTTP code the peer gives.
  const struct {
    int code;
    bool reported;
  } steps[] = {{500, false}, {0, false}, {200, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.code);
    if (step.code == 0) {
      balancing_->BackendServerUrl = "http://127.0.0.1:9/api/";  // nobody listens
    } else {
      // Points back to the peer, because the step before may have left the unreachable address in
      // place.
      balancing_->BackendServerUrl = peer_.ReleaseUrl();
      // The body is the same for 500 and 200, so the HTTP code alone decides whether the report
      // counts as taken.
      peer_.Answer("POST", "/api/preofferwalls/tasks", step.code,
                   R"({"status": 1350, "data": {}})");
    }
    Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(
        Transaction("fyber", "1200034567"));
    // The outcome has to be in before the next step, since the task is marked as reported by the
    // answer and not by the sending.
    Settle();
    EXPECT_EQ(task->IsReported, step.reported);
    EXPECT_EQ(task->State, State::Pending);
  }
  // Three attempts were made, but the one to the unreachable address never got to the peer, which
  // leaves those answered with 500 and 200.
  EXPECT_EQ(ReportsSent(), 2u) << "the answered ones";
  Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(Transaction("fyber", "1200034567"));
  Settle();
  EXPECT_EQ(ReportsSent(), 2u) << "taken: never sent again";
}

TEST_F(FyberDailyTaskTest, Bonus_CompletesAPendingTaskWithAPaidOnDismissNotificationOnly) {
  Offers({Offer("1", 100)});
  controller_->CheckFyberDailyTask();
  // The bonus transaction carries no offer id; it is recognised by its type and applies to
  // whatever task is current.
  Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(Transaction("fyber_daily_offer", "", 25));
  EXPECT_EQ(controller_->CurrentFyberDailyTask()->State, State::Open) << "not pending: ignored";
  EXPECT_TRUE(Notification::InappNotificationController::RewardNotificationStack().empty());

  // The open task from the first part would otherwise be kept by the check in PendingTask.
  controller_->SetFyberDailyTask(nullptr);
  const FyberDailyTaskPtr task = PendingTask(Offer("1", 100));
  events_.clear();
  Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(Transaction("fyber_daily_offer", "", 25));
  EXPECT_EQ(task->State, State::Rewarded);
  EXPECT_TRUE(events_.empty()) << "completion raises no state event";
  // The transaction's amount of 25 becomes a coin reward in a notification. The coins are marked
  // to be paid when that notification is dismissed, not at once.
  const auto& stack = Notification::InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].Source, Notification::RewardSource::FyberDailyTask);
  EXPECT_EQ(stack[0].Reward->rewardType, RewardType::Coins);
  EXPECT_EQ(stack[0].Reward->rewardValue, 25);
  EXPECT_TRUE(stack[0].PayoutRewardOnDismiss);
  Settle();
  // The bonus type is not an install, so completing the task sends no report.
  EXPECT_EQ(ReportsSent(), 0u);
}

TEST_F(FyberDailyTaskTest, Save_KeepsTheDrawDateAndTheReportAndReadsOlderRecords) {
  // This id is 2 to the power of 53 plus 1, the first whole number a double can't hold. If saving
  // or loading passed it through one, it would come back ending in 2.
  const FyberDailyTaskPtr task = PendingTask(Offer("9007199254740993", 100));
  Offerwall::OfferwallController::OnFinishedOfferReceived.Raise(Transaction("fyber", "9007199254740993"));
  Settle();  // the report is taken by the backend
  controller_->SaveValues();
  // Cleared so that what is checked afterwards can only have come from the stored record; the
  // local pointer still holds the original for comparison.
  controller_->SetFyberDailyTask(nullptr);
  controller_->LoadValues();
  const FyberDailyTaskPtr loaded = controller_->CurrentFyberDailyTask();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->State, State::Pending);
  EXPECT_TRUE(loaded->IsReported);
  EXPECT_EQ(loaded->DrawDateTimeUnixStamp, task->DrawDateTimeUnixStamp);
  EXPECT_EQ(loaded->AppOfTheDayData->OfferID, "9007199254740993");

  // A record of an older build: no draw date, the offer id as a number.
  platform::PlayerPrefs::SetString(
      "FyberDailyTask", R"({"StartDateTimeUnixStamp":0,"State":1,"AppOfTheDayData":{"Title":"Old","OfferID":12345678901}})");
  controller_->LoadValues();
  const FyberDailyTaskPtr old = controller_->CurrentFyberDailyTask();
  // The number becomes text with all its digits, even though it is too large for 32 bits.
  EXPECT_EQ(old->AppOfTheDayData->OfferID, "12345678901");
  // With a start stamp of 0 and no draw date the record names no day it could belong to, so it
  // can't be kept.
  EXPECT_TRUE(old->IsOutdated()) << "an open task without a draw date is redrawn";
  // A stored unavailable task of today stays until the next day.
  platform::PlayerPrefs::SetString(
      "FyberDailyTask", R"({"StartDateTimeUnixStamp":)" +
                            std::to_string(Scripts::Helpers::UnixTimestampFromDateTime(DateTime(2026, 3, 10, 8, 0, 0))) +
                            R"(,"State":0,"AppOfTheDayData":{"Title":"Kept"}})");
  controller_->LoadValues();
  Offers({Offer("1", 100)});
  // An offer is available, so a redraw would have produced an open task. The record's start at
  // 8:00 lies on the current day, and that keeps the unavailable task in place.
  controller_->CheckFyberDailyTask();
  EXPECT_EQ(controller_->CurrentFyberDailyTask()->State, State::Unavailable);
}

// Adds the task's tile, with its fields wired by hand, to the controllers of the base fixture.
class FyberDailyTaskTileTest : public FyberDailyTaskTest {
 protected:
  void SetUp() override {
    FyberDailyTaskTest::SetUp();
    // The tests compare displayed words such as "Open" and "Done", so the language must be fixed.
    platform::Localization::SetLanguage("en");
    auto& tile = SceneRef().CreateGameObject("FyberTile");
    // The tile stays inactive while it is put together. Activating it makes the entry fetch its
    // task and fill its fields, so all of them must be set before a test does that.
    tile.SetActive(false);
    entry_ = &tile.AddComponent<Offerwall::UIDailyTaskFyberEntry>();
    entry_->appIconImage = &engine::UiBuilder::AddImage(tile, "Icon");
    entry_->taskTitleText = &engine::UiBuilder::AddText(tile, "Title");
    entry_->appTaskRewardGo = &engine::UiBuilder::Panel(tile, "AppReward");
    entry_->appTaskRewardText = &engine::UiBuilder::AddText(*entry_->appTaskRewardGo, "Text");
    entry_->dailyTaskRewardText = &engine::UiBuilder::AddText(tile, "DailyReward");
    entry_->statusGo = &engine::UiBuilder::Panel(tile, "Status");
    entry_->statusImage = &engine::UiBuilder::AddImage(*entry_->statusGo, "Image");
    entry_->statusText = &engine::UiBuilder::AddText(*entry_->statusGo, "Text");
    entry_->button = &engine::UiBuilder::AddButton(tile, "Button");
    tile_ = &tile;
  }

  Offerwall::UIDailyTaskFyberEntry* entry_ = nullptr;
  engine::GameObject* tile_ = nullptr;
};

TEST_F(FyberDailyTaskTileTest, Tile_ShowsTheTaskAndItsConfirmedDialogOpensTheLinkAndStartsIt) {
  // The offer pays 150 and the task bonus is 30. The two figures differ so that labels holding the
  // wrong one would show.
  Offers({Offer("1", 150)});
  balancing_->FyberDailyTaskCoinReward = 30;
  tile_->SetActive(true);
  ASSERT_TRUE(tile_->ActiveSelf());
  // No check was called in this test; activating the tile was enough to have the day's task drawn.
  const FyberDailyTaskPtr task = controller_->CurrentFyberDailyTask();
  EXPECT_EQ(entry_->currentFyberDailyTask, task);
  EXPECT_EQ(entry_->taskTitleText->text, "Game 1");
  // The "app task" label shows the bonus from the balancing, +30, while the "daily task" label
  // shows the offer's own reward, +150.
  EXPECT_EQ(entry_->appTaskRewardText->text, "+30");
  EXPECT_EQ(entry_->dailyTaskRewardText->text, "+150");
  EXPECT_TRUE(entry_->appTaskRewardGo->ActiveSelf());
  EXPECT_FALSE(entry_->statusImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(entry_->statusText->text, "Open");

  entry_->button->onClick.Raise();
  ASSERT_EQ(dialogs_.size(), 1u);
  const auto dialog = dialogs_[0];
  // The entry fills in the feedback controller's own record for this dialog type and opens that,
  // so the pointers are equal.
  EXPECT_EQ(dialog, feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::FyberDailyTaskOffer));
  EXPECT_EQ(dialog->OfferwallEntry, OfferwallEntry::FyberGamesOffer);
  EXPECT_EQ(dialog->TitleKey, UI::LocalizedString("Popup.AppOffer.Title"));
  EXPECT_EQ(dialog->FirstDescriptionKey, UI::LocalizedString("Game 1"));
  EXPECT_EQ(dialog->SecondDescriptionKey, UI::LocalizedString("Teaser 1"));
  EXPECT_EQ(dialog->CallToActionButtonTextReward->rewardValue, 150);

  // Stands for the player confirming the dialog. That one step opens the link, starts the task and
  // puts the offer among the used ones.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialog);
  EXPECT_EQ(platform::Device::OpenedUrls(), (std::vector<std::string>{"https://click.example/1"}));
  EXPECT_EQ(task->State, State::UserStartedAppTask);
  EXPECT_EQ(entry_->statusText->text, "Pending") << "a started task reads as pending";
  ASSERT_EQ(list_->usedAppOffers.AppOffers.size(), 1u) << "the started offer is used";
  EXPECT_EQ(list_->usedAppOffers.AppOffers[0].OfferId, "1");

  // The button and a late confirmation are tried separately: neither may open a dialog or the link
  // for a task already started.
  entry_->button->onClick.Raise();
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialog);
  EXPECT_EQ(dialogs_.size(), 1u) << "a started task opens no dialog";
  EXPECT_EQ(platform::Device::OpenedUrls().size(), 1u);

  task->State = State::Rewarded;
  // Setting the state by hand tells nobody, so the check is needed to make the tile read the task
  // again.
  controller_->CheckFyberDailyTask();
  EXPECT_FALSE(entry_->appTaskRewardGo->ActiveSelf());
  EXPECT_TRUE(entry_->statusImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(entry_->statusText->text, "Done");
}

TEST_F(FyberDailyTaskTileTest, Tile_HiddenWithoutATaskOrForAnUnavailableOne) {
  // There is no offer, so the tile finds no task on activation and switches itself off again.
  tile_->SetActive(true);
  EXPECT_FALSE(tile_->ActiveSelf());
  auto task = std::make_shared<FyberDailyTask>();
  task->State = State::Unavailable;
  // A start time on the current day keeps the task from counting as outdated, so that its state is
  // what hides the tile.
  task->StartDateTimeUnixStamp = Scripts::Helpers::UnixTimestampFromDateTime(DateTime(2026, 3, 10, 8, 0, 0));
  task->AppOfTheDayData = Offer("1", 100);
  controller_->SetFyberDailyTask(task);
  // The tile switched itself off above, so it has to be activated again to look at the new task.
  tile_->SetActive(true);
  EXPECT_FALSE(tile_->ActiveSelf());
}

}  // namespace
