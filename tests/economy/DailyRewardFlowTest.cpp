// The daily reward against a loopback backend: the task start and the finished-offer list
// behind the spinner, the dialog with the granted coins held back from the balance, the claim
// that books them once, and the flow's end on failures and on another component's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeController.h"
#include "economy/DailyRewardController.h"
#include "offers/OfferwallController.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using economy_test::EconomyBackendTestApp;
using Scripts::DailyRewardController;
using FT = UI::FeedbackScreenType;

// Runs the daily reward controller through two scripted answers, the task start and then the offer
// list, and follows the result to the dialog and the balance. A test requests the reward, lets the
// transfers finish with Settle, and then checks spinner, dialogs, coins and the number of requests
// the peer received. The claim arrives separately, through the feedback screen's static event.
// Each test changes the answers, their timing or the connection to reach another end of the same
// flow.
constexpr const char* kGranted =
    R"({"status": 0, "data": {"transactions": [{"transactionId": "d1", "amount": 50, "type": "daily_reward", "currency": "coins"}],
        "user": {"coins": 250, "gold": 0, "energy": 5, "converter_coins": 0}}})";

class DailyRewardFlowTest : public EconomyBackendTestApp {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the components below are added to the root object it
    // provides.
    EconomyBackendTestApp::SetUp();
    root_->AddComponent<Notification::InappNotificationController>();
    root_->AddComponent<Offerwall::OfferwallController>();
    daily_ = &root_->AddComponent<DailyRewardController>();
    // Default answers for the successful path; a later Answer for the same method and path
    // replaces the one given here.
    peer_.Answer("POST", "/api/preofferwalls/tasks", 200, R"({"status": 1350, "data": {}})");
    peer_.Answer("GET", "/api/offer/list", 200, kGranted);
  }
  // Raises the event a tap on the dialog's button would raise, so claiming can be tried with or
  // without a dialog having been shown.
  void Claim() {
    auto record = feedback_->GetFeedbackScreenData(FT::DailyReward);
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(record);
  }

  DailyRewardController* daily_ = nullptr;
};

TEST_F(DailyRewardFlowTest, GrantedRewardIsShownHeldBackAndBookedOnceOnTheClaim) {
  daily_->RequestDailyReward();
  EXPECT_TRUE(SpinnerOn());
  // Two rounds, because the list is requested only once the task start has been answered.
  Settle();
  Settle();
  EXPECT_EQ(RequestsTo("/api/preofferwalls/tasks"), 1u);
  EXPECT_EQ(RequestsTo("/api/offer/list"), 1u);
  EXPECT_FALSE(daily_->IsRequestingDailyRewardFlow());
  EXPECT_EQ(DialogTypes(), std::vector<FT>{FT::DailyReward});
  EXPECT_EQ(dialogs_[0]->Reward->rewardValue, 50);
  // The server's balance of 250 already includes the gift of 50, so 250 - 50 = 200 is shown until
  // the claim adds the rest.
  EXPECT_EQ(Coins().Amount(), 200) << "the gift waits for the claim";
  EXPECT_TRUE(Notification::InappNotificationController::RewardNotificationStack().empty());

  // One second before midnight, so the stored date proves that the time of day is dropped and the
  // day is not rounded up.
  TimeController::CurrentUTCTimeLegacy =
      platform::DateTime(2026, 3, 2, 23, 59, 59, platform::DateTimeKind::Utc);
  Claim();
  EXPECT_EQ(Coins().Amount(), 250);
  EXPECT_EQ(daily_->LastDailyRewardUtc,
            platform::DateTime(2026, 3, 2, 0, 0, 0, platform::DateTimeKind::Utc));
  EXPECT_TRUE(SpinnerOn()) << "the video wait after the claim";
  Claim();
  EXPECT_EQ(Coins().Amount(), 250) << "a second claim books nothing";
  // The clock is static; clearing it keeps this date out of later tests.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime{};
}

TEST_F(DailyRewardFlowTest, FailuresEndTheFlowWithTheSpinnerOffAndNoDialog) {
  const struct {
    const char* method;
    const char* path;
  } cases[] = {{"POST", "/api/preofferwalls/tasks"}, {"GET", "/api/offer/list"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Both answers are restored for each row before one is made to fail, so a row tests a single
    // failure. The same controller runs both, which also shows that a failed flow leaves the next
    // request free to start.
    peer_.Answer("POST", "/api/preofferwalls/tasks", 200, R"({"status": 1350, "data": {}})");
    peer_.Answer("GET", "/api/offer/list", 200, R"({"status": 0, "data": {}})");
    peer_.Answer(c.method, c.path, 500, R"({"status": 1, "data": {}})");
    dialogs_.clear();
    daily_->RequestDailyReward();
    Settle();
    Settle();
    EXPECT_FALSE(daily_->IsRequestingDailyRewardFlow());
    EXPECT_FALSE(SpinnerOn());
    EXPECT_TRUE(dialogs_.empty());
  }
  Claim();
  EXPECT_EQ(Coins().Amount(), 0) << "no reward was shown, so the claim books nothing";
}

TEST_F(DailyRewardFlowTest, ARequestThatShowsNoDialogSaysWhy) {
  constexpr const char* kNoGift = R"({"status": 0, "data": {"transactions": []}})";
  constexpr const char* kOneADay = "(no daily reward now: the server grants one a day)";
  constexpr const char* kNoAnswer = "(no daily reward: the server did not answer; try again later)";
  const struct {
    const char* what;
    // The start code and list code are HTTP codes, apart from the status inside each body: a start
    // answered with 200 and status 1351 still counts as an answer, so the player is told of the
    // daily limit and not of a silent server.
    int startCode;
    const char* startAnswer;
    int listCode;
    const char* listAnswer;
    std::vector<std::string> told;
  } cases[] = {
      {"granted", 200, R"({"status": 1350, "data": {}})", 200, kGranted, {}},
      {"already granted today", 200, R"({"status": 1351, "data": {}})", 200, kNoGift, {kOneADay}},
      {"task start failed", 500, R"({"status": 1, "data": {}})", 200, kNoGift, {kNoAnswer}},
      {"list failed", 200, R"({"status": 1350, "data": {}})", 500, R"({"status": 1})", {kNoAnswer}},
  };
  std::vector<std::string> told;
  platform::Device::SetOutsideListener([&told](const std::string& line) {
    // Other lines may pass through the same listener, so only those with this prefix are kept.
    if (line.rfind("(no daily reward", 0) == 0) told.push_back(line);
  });
  for (const auto& c : cases) {
    peer_.Answer("POST", "/api/preofferwalls/tasks", c.startCode, c.startAnswer);
    peer_.Answer("GET", "/api/offer/list", c.listCode, c.listAnswer);
    told.clear();
    daily_->RequestDailyReward();
    Settle();
    Settle();
    Settle();
    EXPECT_FALSE(daily_->IsRequestingDailyRewardFlow()) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
  // The listener holds a reference to a local list and must be removed before that list goes out
  // of scope. The loop uses only EXPECT checks, so a failed one still gets here.
  platform::Device::SetOutsideListener(nullptr);
}

TEST_F(DailyRewardFlowTest, AnotherComponentsListEndsTheWaitAndTheLaterStartFetchesNothing) {
  // Holds back the task start's answer, so the controller is still waiting when the other
  // component's list arrives.
  auto gate = peer_.Hold("POST", "/api/preofferwalls/tasks");
  daily_->RequestDailyReward();
  Eng().Advance(0.2);
  preOfferwall_->GetFinishedOffers();
  // The task start is held, so only the list's transfer can finish.
  for (int i = 0; i < 300000 && daily_->IsRequestingDailyRewardFlow(); ++i) {
    platform::WebRequest::PollAll();
    // Polling moves the real transfers, while engine time advances by 0.1 only on every hundredth
    // turn. The turn limit ends the loop if the flow never does.
    if (i % 100 == 0) Eng().Advance(0.1);
  }
  EXPECT_FALSE(daily_->IsRequestingDailyRewardFlow());
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(DialogTypes(), std::vector<FT>{FT::DailyReward});
  gate->Open();
  Settle();
  // The single request is the one made by the other component; the late task start must not add a
  // second.
  EXPECT_EQ(RequestsTo("/api/offer/list"), 1u);
}

TEST_F(DailyRewardFlowTest, DroppedTaskStartTurnsTheSpinnerOff) {
  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  daily_->RequestDailyReward();
  // No answer can arrive to end the wait, so the spinner has to go off by itself within this time.
  Eng().Advance(10.5);
  EXPECT_FALSE(SpinnerOn());
  EXPECT_EQ(RequestsTo("/api/preofferwalls/tasks"), 0u);
}

}  // namespace
