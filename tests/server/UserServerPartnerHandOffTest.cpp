// What the account channel hands on, end to end against a loopback backend: a switch to the
// linked account reaches the analytics service, the crash reporter and every partner SDK with
// the new id, in a fixed order; a claimed gift push becomes a reward banner paid on dismiss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/PlayerStats.h"
#include "engine/GameObject.h"
#include "offers/ActivitiesController.h"
#include "offers/AyetStudiosAPIController.h"
#include "offers/FyberAPIController.h"
#include "offers/FyberController.h"
#include "offers/AyeTStudiosController.h"
#include "offers/IronSourceController.h"
#include "offers/OfferwallController.h"
#include "offers/PollfishController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "platform/AnalyticsService.h"
#include "platform/AppSettings.h"
#include "platform/CrashReporter.h"
#include "platform/PartnerSdk.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "server/OneSignalController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/InappNotificationController.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Notification::InappNotificationController;
using Notification::RewardSource;
using platform::PartnerSdk;
using Scripts::Server::UserServerCommunicationController;
using Partner = platform::PartnerSdk::Partner;

// Runs the account channel against canned backend answers and reads the effects from shared
// recorders: partner SDK calls, analytics events, the crash reporter's id and the captured log.
// SetUp builds the scene around an old account with id 10. FinishAppStart then starts the SDKs
// with that account and empties the recorders, so what follows comes from the switch alone. Link
// feeds in a connect answer and waits for it to be handled. Calling Link before or after
// FinishAppStart is what separates a switch during start-up from one in a running game.
class UserServerPartnerHandOffTest : public backend_test::BackendTestBase {
 protected:
  // The account and the app settings are filled in after the components exist but before
  // OnAppStartFinished is raised. The start handlers therefore see id 10 and configured keys.
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    state_ = &root.AddComponent<GameState>();
    channel_ = &root.AddComponent<UserServerCommunicationController>();
    root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    root.AddComponent<Offerwall::ActivitiesController>();
    root.AddComponent<Offerwall::OfferwallController>();
    root.AddComponent<Scripts::AnalyticsController>();
    auto& spinner = root.AddComponent<UI::UIWaitingSpinner>();
    // This child is what the spinner switches on and off. The last test reads its active flag to
    // see whether the answer ended the wait.
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    spinner.background = spinnerBackground_;

    // Six of these controllers belong to the partners the tests loop over. The two API controllers
    // read offer feeds and show up in the trail through their own log lines, not as PartnerSdk
    // calls.
    auto& partners = SceneRef().CreateGameObject("Partners");
    partners.AddComponent<Quiz::FyberController>();
    partners.AddComponent<FyberAPIController>();
    partners.AddComponent<AyetStudiosAPIController>();
    partners.AddComponent<Quiz::TapjoyController>();
    partners.AddComponent<Quiz::IronSourceController>();
    partners.AddComponent<Scripts::TapResearchController>();
    partners.AddComponent<Scripts::PollfishController>();
    partners.AddComponent<Scripts::AyeTStudiosController>();

    // The switch tests answer with id 22, so 10 must stay different from it. An answer that names
    // 10 again is the case of an unchanged account.
    state_->UserIdFromServer = 10;
    state_->Password = "old-password-0123456789";
    UserServerCommunicationController::SetIsRegisteredOnServer(true);
    // HandOffTrail reads the log, so the analytics service has to write its lines there for its
    // place in the order to be checked.
    platform::AnalyticsService::SetLogging(true);
    // The three keys below begin with the same characters, so one search of the log finds any of
    // them. The TapResearch identifier has a different value because the trail expects it in the
    // InitPlacement line.
    platform::AppSettings::Set("ironSourceAppKey", "1a2b3c4d");
    platform::AppSettings::Set("pollfishApiKey", "1a2b3c4d-0000-4000-8000-00000000a1b2");
    platform::AppSettings::Set("ayetStudiosAppKey", "1a51ad6fce8706608cb2fff1ebccd79b");
    platform::AppSettings::Set("tapResearchPlacementIdentifier",
                               "9f8e7d6c5b4a39281706f5e4d3c2b1a0");
  }

  // Start-up has finished: every partner SDK is started with the old account.
  void FinishAppStart() {
    // Raised before the recorders are cleared, so the calls made by the start itself do not count
    // as hand-offs of the switch. Clearing the calls leaves the ids held by the SDKs in place: a
    // later test still reads 10 from Fyber.
    AppStartController::OnAppStartFinished.Raise();
    PartnerSdk::ClearCalls();
    engine::Log::ClearCaptured();
    peer_.Server().ClearRequests();
  }

  // The text is pasted unquoted into the answer, so it must be a complete JSON value such as an
  // object. The answer is registered before the request goes out, and Settle lets the exchange
  // finish before the caller checks anything.
  void Link(const std::string& data) {
    peer_.Answer("POST", "/api/firebases/connects", 200, R"({"status": 1, "data": )" + data + "}");
    channel_->SendFirebaseID("cloud-user-1");
    Settle();
  }

  // The hand-offs of a switch, as each service writes them to the log, in order.
  static std::vector<std::string> HandOffTrail() {
    // Only lines that begin with one of these are kept, so unrelated log output does not disturb
    // the comparison. A new service in the hand-off needs its prefix here, or its lines go unseen.
    const std::vector<std::string> prefixes = {"ServerRequest:", "Analytics | ", "CrashReporter | ",
                                               "PartnerSdk | ", "FyberAPIController | ",
                                               "AyetStudiosAPIController | "};
    std::vector<std::string> trail;
    for (const auto& line : engine::Log::Captured()) {
      for (const auto& prefix : prefixes) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a test for a prefix.
        if (line.text.rfind(prefix, 0) == 0) {
          // A copy, because a request line is shortened below. Such a line must contain "/api/":
          // without it find gives npos and substr throws.
          std::string text = line.text;
          // Request lines carry the peer's port; the path is what matters.
          if (prefix == "ServerRequest:") text = prefix + text.substr(text.find("/api/"));
          trail.push_back(text);
          // A line enters the trail once, under the first prefix that fits.
          break;
        }
      }
    }
    return trail;
  }

  GameState* state_ = nullptr;
  UserServerCommunicationController* channel_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
};

// The trail is compared as a whole, so an added, missing or moved hand-off fails the test, not
// just a wrong id.
TEST_F(UserServerPartnerHandOffTest, AccountSwitch_GivesEveryPartnerTheNewIdInOrder) {
  FinishAppStart();
  Link(R"({"user_changed": 1, "auth": "linked-pw", "user": {"id": 22}})");

  const std::vector<std::string> expected = {
      "ServerRequest:/api/firebases/connects",
      "ServerRequest:/api/activities",
      "ServerRequest:/api/offer/list",
      "Analytics | User id 22",
      "CrashReporter | user identifier 22",
      "PartnerSdk | Fyber SetUserId 22",
      // Both offer feeds read again for the new account (here without configured feeds).
      "FyberAPIController | The offer feed's address or key is not configured; no app offers",
      "AyetStudiosAPIController | The offer feed's address or placement is not configured; no app offers",
      "PartnerSdk | Tapjoy SetUserId 22",
      "PartnerSdk | IronSource SetConsent true",
      "PartnerSdk | IronSource SetUserId 22",
      "PartnerSdk | IronSource Init appKey=set adUnits=OFFERWALL",
      "PartnerSdk | TapResearch Configure",
      "PartnerSdk | TapResearch SetUserId 22",
      "PartnerSdk | TapResearch InitPlacement 9f8e7d6c5b4a39281706f5e4d3c2b1a0",
      "PartnerSdk | Pollfish Init position=4 padding=10 debug=false custom=true userId=22",
      "PartnerSdk | Pollfish Hide",
      "PartnerSdk | AyeTStudios Init userId=22",
  };
  // Not const, because the last entry is checked apart and then removed.
  std::vector<std::string> trail = HandOffTrail();
  // The last hand-off is the video request, whose transaction id is fresh each time.
  ASSERT_EQ(trail.size(), expected.size() + 1);
  // Only the fixed beginning is compared. The size check above stops the test first if the trail
  // is short, so back() has an element to read.
  EXPECT_EQ(trail.back().rfind("PartnerSdk | Fyber RequestAd RewardedVideo _trans_id_=", 0), 0u)
      << trail.back();
  trail.pop_back();
  EXPECT_EQ(trail, expected);

  // Checks the id each SDK ends up with, however it arrived: AyeTStudios and Pollfish receive it
  // in their Init call, the others through SetUserId.
  for (Partner partner : {Partner::Fyber, Partner::Tapjoy, Partner::IronSource,
                          Partner::TapResearch, Partner::Pollfish, Partner::AyeTStudios}) {
    EXPECT_EQ(PartnerSdk::UserId(partner), "22") << PartnerSdk::PartnerName(partner);
  }
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "22");
  // No partner key reaches the log.
  for (const auto& line : engine::Log::Captured())
    EXPECT_EQ(line.text.find("1a2b3c4d"), std::string::npos) << line.text;
  // Tapjoy stays connected from the start; it is only given the id again.
  EXPECT_TRUE(PartnerSdk::TapjoyIsConnected());
  // The call list was cleared after the start, so a Connect found here would have been made by the
  // switch.
  for (const auto& call : PartnerSdk::CallsTo(Partner::Tapjoy))
    EXPECT_NE(call.Operation, "Connect");
  // The video request carries one transaction id under both names.
  const auto& video = PartnerSdk::FyberRequests().back();
  EXPECT_EQ(video.Format, PartnerSdk::AdFormat::RewardedVideo);
  // The id is new for each request, so its length is checked and not its value.
  EXPECT_EQ(video.Params.at("_trans_id_").size(), 36u);
  EXPECT_EQ(video.Params.at("pub0"), video.Params.at("_trans_id_"));
}

TEST_F(UserServerPartnerHandOffTest,
       AccountSwitch_DuringStartUpLeavesTheSdksToTheStartWithTheNewId) {
  // The cloud sign-in links the account while start-up still runs: no partner SDK starts early,
  // and the start when start-up finishes takes the new account.
  Link(R"({"user_changed": 1, "auth": "linked-pw", "user": {"id": 22}})");
  // The crash reporter already has the new id at this point while no SDK has been called: it does
  // not wait for start-up to finish, the partners do.
  EXPECT_TRUE(PartnerSdk::Calls().empty());
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "22");

  // SetUp left the account at 10, so reading 22 afterwards shows that the handlers take the id
  // when the event is raised and not when the components are created.
  AppStartController::OnAppStartFinished.Raise();
  for (Partner partner : {Partner::Fyber, Partner::Tapjoy, Partner::IronSource,
                          Partner::TapResearch, Partner::Pollfish, Partner::AyeTStudios}) {
    EXPECT_EQ(PartnerSdk::UserId(partner), "22") << PartnerSdk::PartnerName(partner);
  }
}

// Two answers that must not count as a switch: the changed flag is set but the id is the current
// 10, and the id is a different 22 but the flag is 0. Both conditions are needed.
TEST_F(UserServerPartnerHandOffTest, AccountSwitch_AnswerThatKeepsTheAccountTellsNoPartner) {
  FinishAppStart();
  Link(R"({"user_changed": 1, "auth": "x", "user": {"id": 10}})");
  Link(R"({"user_changed": 0, "auth": "x", "user": {"id": 22}})");
  EXPECT_TRUE(PartnerSdk::Calls().empty());
  // Empty rather than 10, because starting the app does not give the crash reporter an id in this
  // setup.
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "");
  EXPECT_EQ(PartnerSdk::UserId(Partner::Fyber), "10");
}

class RewardedPushAnswerTest : public UserServerPartnerHandOffTest {
 protected:
  void SetUp() override {
    UserServerPartnerHandOffTest::SetUp();
    // The push wrapper gets an object of its own, so a test can destroy it without losing the
    // account channel or the spinner.
    push_ = &SceneRef().CreateGameObject("Push").AddComponent<Scripts::OneSignalController>();
  }
  Scripts::OneSignalController* push_ = nullptr;
};

TEST_F(RewardedPushAnswerTest, GiftAnswer_QueuesABannerPaidOnDismissByItsCurrency) {
  struct Case {
    const char* answer;
    bool queued;
    // The reward type and value are compared only for queued rows. Refused rows carry None and 0
    // as fillers.
    RewardType type;
    int value;
  };
  // The status in the body decides, as the HTTP code is 200 for each row. Status 1, which the
  // connect answer uses for success, is a refusal here. The currency "gold" pays out Diamonds,
  // while unknown or absent currencies and values of zero or less are refused.
  const Case cases[] = {
      {R"({"status": 200, "data": {"currency": "coins", "value": 250}})", true, RewardType::Coins, 250},
      {R"({"status": 200, "data": {"currency": "energy", "value": 3}})", true, RewardType::Energy, 3},
      {R"({"status": 200, "data": {"currency": "gold", "value": 5}})", true, RewardType::Diamonds, 5},
      // Refused claims: the backend booked nothing, so nothing is shown or logged as earned.
      {R"({"status": 200, "data": {"currency": "tickets", "value": 5}})", false, RewardType::None, 0},
      {R"({"status": 200, "data": {"value": 5}})", false, RewardType::None, 0},
      {R"({"status": 200, "data": {"currency": "coins", "value": 0}})", false, RewardType::None, 0},
      {R"({"status": 200, "data": {"currency": "coins", "value": -20}})", false, RewardType::None, 0},
      {R"({"status": 9999, "data": {"currency": "coins", "value": 250}})", false, RewardType::None, 0},
      {R"({"status": 1, "data": {"currency": "coins", "value": 250}})", false, RewardType::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The queue is static and outlives a row. Loading an empty list drops the banner of the row
    // before, which would otherwise break the size checks.
    InappNotificationController::Load(false, "[]");
    // Events and log lines are cleared per row too. A FinishedOffer left from an accepted row
    // would fail a refused one, and an old refusal line would let a later row pass wrongly.
    platform::AnalyticsService::Reset();
    engine::Log::ClearCaptured();
    peer_.Answer("POST", "/api/pushes/rewards", 200, c.answer);
    channel_->SendRewardedPushOpened("push-7");
    Settle();

    const auto& queue = InappNotificationController::RewardNotificationStack();
    const auto& events = platform::AnalyticsService::Events();
    if (c.queued) {
      // Stops the test here when the queue is empty, because the next lines index its first entry.
      ASSERT_EQ(queue.size(), 1u);
      EXPECT_EQ(queue[0].Source, RewardSource::RewardedPush);
      ASSERT_TRUE(queue[0].Reward);
      EXPECT_EQ(queue[0].Reward->rewardType, c.type);
      EXPECT_EQ(queue[0].Reward->rewardValue, c.value);
      EXPECT_EQ(queue[0].Reward->payload, "");
      // The reward is paid when the player dismisses the banner, so queueing alone must not be
      // taken as paid.
      EXPECT_TRUE(queue[0].PayoutRewardOnDismiss);
      EXPECT_EQ(queue[0].QuizCategoryId, "");
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().Name, "FinishedOffer");
      ASSERT_TRUE(events.back().Properties);
      EXPECT_EQ((*events.back().Properties)["Type"], "RewardedPushNotification");
    } else {
      EXPECT_TRUE(queue.empty());
      EXPECT_TRUE(LoggedStartingWith("OneSignalController | Gift claim refused"));
      // Other events are allowed after a refusal. Only the one that reports an earned reward must
      // be absent.
      for (const auto& event : events) EXPECT_NE(event.Name, "FinishedOffer");
    }
  }
}

TEST_F(RewardedPushAnswerTest, GiftAnswer_WithoutThePushWrapperOnlySwitchesTheSpinnerOff) {
  engine::GameObject::Destroy(&push_->GetGameObject());
  Eng().StepFrames(1);
  // The case is real only once the static instance is gone, so the test stops here if it is still
  // set after the frame.
  ASSERT_EQ(Scripts::OneSignalController::Instance, nullptr);
  // Switched on first, so that finding it off at the end proves the answer did it.
  UI::UIWaitingSpinner::Instance->SetActive(true);
  peer_.Answer("POST", "/api/pushes/rewards", 200,
               R"({"data": {"currency": "coins", "value": 9}})");
  channel_->SendRewardedPushOpened("push-7");
  Settle();
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
}

}  // namespace
