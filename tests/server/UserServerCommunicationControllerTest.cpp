// The account channel end to end against a loopback backend: registration, the linked-account
// switch, account deletion with its dialog, invite acceptance, the requests every sending
// operation makes, the failure reactions, and that no secret reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "offers/ActivitiesController.h"
#include "offers/OfferwallController.h"
#include "platform/AnalyticsService.h"
#include "platform/Culture.h"
#include "platform/PlayerPrefs.h"
#include "platform/SecureStorage.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/RequestTable.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Scripts::AnalyticsController;
using Scripts::Helpers;
using Scripts::Server::RequestMethod;
using Scripts::Server::RequestTable;
using Scripts::Server::RequestType;
using Scripts::Server::ServerCommunicationController;
using Scripts::Server::UserServerCommunicationController;

// Fixture in which one "Backend" object carries the controllers of the account channel. A test
// scripts the loopback answer first, then calls an operation on channel_, lets it finish with
// Settle(), and only then reads the requests the peer recorded, the account in state_, the events
// collected here and the captured log.
class UserServerCommunicationTest : public backend_test::BackendTestBase {
 protected:
  // The base runs first because dir_, used right below, belongs to it. The data path is set before
  // any component is added, so a component that reads data when it is created finds the test's
  // tree.
  void SetUp() override {
    BackendTestBase::SetUp();
    // The dialog records come from the shipped data; the deletion text from a table of our own.
    const auto data = dir_ / "data";
    // This creates the parent as well, which the link in the next step needs.
    std::filesystem::create_directories(data / "localization");
    // The link stores its target as given, so VELMORA_DATA_DIR has to be absolute; a relative path
    // would be resolved from the link's own directory. The call throws if the link already exists,
    // so each test needs a fresh dir_.
    std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_DATA_DIR) / "feedback",
                                              data / "feedback");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it. [Date] stands in the text twice so that replacing just the
    // first occurrence shows up in the deletion test.
    std::ofstream(data / "localization" / "en.json")
        << R"({"Popup.Account.DeleteSuccessful.Desc": "Deleted on [Date] at [Time]. [Date]!"})";
    engine::Application::SetDataPath(data.string());

    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    state_ = &root.AddComponent<GameState>();
    channel_ = &root.AddComponent<UserServerCommunicationController>();
    // No pointer is kept to this component or the next four, as the tests never call them
    // directly. The account switch test expects the requests for activities and the offer list to
    // follow a switch.
    root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    root.AddComponent<Offerwall::ActivitiesController>();
    root.AddComponent<Offerwall::OfferwallController>();
    root.AddComponent<AnalyticsController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    auto& spinner = root.AddComponent<UI::UIWaitingSpinner>();
    // The background is a child of its own, so switching it off leaves "Backend" and its
    // components active. Its ActiveSelf() is what the tests read as spinner on or off.
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    spinner.background = spinnerBackground_;

    // The events are static while the handlers capture this fixture, so the subscriptions are held
    // in members and end with it.
    registered_ = UserServerCommunicationController::OnPlayerRegistered.Subscribe(
        [this](int id) { registeredIds_.push_back(id); });
    registerFailed_ = UserServerCommunicationController::OnPlayerRegisteredFailed.Subscribe(
        [this](bool online) { registerFailures_.push_back(online); });
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { openedDialogs_.push_back(data); });
  }

  // The answer has to be scripted before Register() sends, and results can be read only after
  // Settle(), which is why the three steps are kept together here.
  void Register(int code, std::string answer) {
    peer_.Answer("POST", "/api/users", code, std::move(answer));
    channel_->Register();
    Settle();
  }

  // A registered install with account 10 and its password.
  void BeRegistered() {
    // The account is written straight into the state, without a request, so no event fires and
    // registeredIds_ stays empty. Calling this again puts account 10 back after a case has changed
    // it.
    state_->UserIdFromServer = 10;
    state_->Password = "old-password-0123456789";
    UserServerCommunicationController::SetIsRegisteredOnServer(true);
  }

  std::vector<std::string> PathsSent() const {
    std::vector<std::string> paths;
    for (const auto& r : peer_.Requests()) paths.push_back(r.method + " " + r.path);
    return paths;
  }

  static void ExpectNoLineContains(const std::string& secret) {
    // An empty string is found at position 0 of every line, so it would fail each line with a
    // misleading message. The assertion leaves only this helper, not the calling test. Lines
    // dropped by an earlier ClearCaptured() are not searched.
    ASSERT_FALSE(secret.empty());
    for (const auto& line : engine::Log::Captured())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }

  // These four are set in SetUp and own nothing; they point to components and a child of the
  // "Backend" object.
  GameState* state_ = nullptr;
  UserServerCommunicationController* channel_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  std::vector<int> registeredIds_;
  std::vector<bool> registerFailures_;
  std::vector<UI::FeedbackScreenDataPtr> openedDialogs_;
  // Declared last, so destroyed first: the handlers are gone before the vectors they write to.
  engine::Subscription registered_, registerFailed_, opened_;
};

TEST_F(UserServerCommunicationTest, Register_StoresTheAccountAndAnnouncesIt) {
  // Both server secrets contain the word SECRET, so one search of the log at the end covers the
  // two of them. The password is generated by the client and needs its own search.
  Register(200, R"({"status": 1, "token": "tok-SECRET-1",
                    "data": {"user": {"id": 4711, "custom_token": "ct-SECRET-2", "coins": 0}}})");
  const auto request = peer_.LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/users");
  // The comparison uses the raw password, which holds as long as the 32 generated characters need
  // no form encoding.
  EXPECT_EQ(request.body, "password=" + state_->Password);
  EXPECT_EQ(state_->Password.size(), 32u);
  // The header is built from user id and password, and before the answer arrives there is no id to
  // put into it.
  EXPECT_FALSE(request.HasHeader("auth-key"));

  EXPECT_EQ(state_->UserIdFromServer, 4711);
  EXPECT_EQ(state_->CustomToken, "ct-SECRET-2");
  EXPECT_TRUE(UserServerCommunicationController::IsRegisteredOnServer());
  EXPECT_TRUE(platform::PlayerPrefs::GetBool("isRegisteredOnServer"));
  EXPECT_EQ(registeredIds_, std::vector<int>{4711});
  EXPECT_TRUE(registerFailures_.empty());
  EXPECT_TRUE(Logged("Register done!"));

  // The next request carries the new account.
  channel_->GetUserPurchasedCategories();
  Settle();
  // The header reads auth-, the id, a dash and the password, here auth-4711- followed by the
  // generated password. No answer is scripted for this request, since only what was sent matters.
  EXPECT_EQ(peer_.LastRequest().Header("auth-key"), "auth-4711-" + state_->Password);

  // The log is searched last so that the lines of the follow-up request are covered too.
  ExpectNoLineContains(state_->Password);
  ExpectNoLineContains("SECRET");
}

TEST_F(UserServerCommunicationTest, Register_WithoutAUserIdOrWithAnErrorCountsAsFailed) {
  struct Case {
    const char* what;
    int code;
    std::string answer;
    const char* line;
  };
  // Two failure routes are told apart by their log line. A readable 200 answer with a missing or
  // zero id ends in "Register failed"; a request that fails as such ends in "UserRegister failed"
  // with a code. An unreadable body under 200 is reported as code 0, and 201 fails even though it
  // carries id 5, so only 200 counts as success.
  const Case cases[] = {
      {"200 without user", 200, R"({"status": 1, "data": {}})",
       "Register failed: the answer carries no user id"},
      {"200 with user id 0", 200, R"({"status": 1, "data": {"user": {"id": 0}}})",
       "Register failed: the answer carries no user id"},
      {"200 with a user but no id", 200, R"({"status": 1, "data": {"user": {"coins": 5}}})",
       "Register failed: the answer carries no user id"},
      {"an error page", 200, "<html>oops</html>", "UserRegister failed Code: 0 Message: Malformed answer"},
      {"500", 500, "{}",
       "UserRegister failed Code: 500 Message: HTTP/1.1 500 Internal Server Error"},
      {"201", 201, R"({"data": {"user": {"id": 5}}})", "UserRegister failed Code: 201 Message: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The failures are cleared because each case must add exactly one. registeredIds_ is left
    // alone, as it has to stay empty through all cases.
    registerFailures_.clear();
    engine::Log::ClearCaptured();
    Register(c.code, c.answer);
    // The handler's flag is true in every case, since the server did answer each time.
    EXPECT_EQ(registerFailures_, std::vector<bool>{true});
    EXPECT_TRUE(registeredIds_.empty());
    EXPECT_FALSE(UserServerCommunicationController::IsRegisteredOnServer());
    EXPECT_EQ(state_->UserIdFromServer, GameState::UnregisteredUserId);
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
}

TEST_F(UserServerCommunicationTest, AccountSwitch_FollowsTheLinkAnswer) {
  struct Case {
    const char* what;
    std::string data;
    bool switches;
    const char* line;  // a line the answer must write, "" for none asked
  };
  // A switch needs three things together: user_changed as the number 1, a user id other than the
  // current 10, and a non-empty password in auth. Each further case breaks one of them. The text
  // "1" does not count as the number, and a wanted switch that lacks its password or id leaves a
  // log line.
  const Case cases[] = {
      {"switch to the linked account",
       R"({"user_changed": 1, "auth": "linked-SECRET-pw", "user": {"id": 22}})", true, ""},
      {"same account", R"({"user_changed": 1, "auth": "x-SECRET", "user": {"id": 10}})", false, ""},
      {"not changed", R"({"user_changed": 0, "auth": "x-SECRET", "user": {"id": 22}})", false, ""},
      {"no user_changed", R"({"auth": "x-SECRET", "user": {"id": 22}})", false, ""},
      {"user_changed as text", R"({"user_changed": "1", "auth": "x-SECRET", "user": {"id": 22}})",
       false, ""},
      {"no password", R"({"user_changed": 1, "user": {"id": 22}})", false,
       "UserServerCommunicationController | Account switch ignored: the answer carries no password "
       "for account 22"},
      {"empty password", R"({"user_changed": 1, "auth": "", "user": {"id": 22}})", false,
       "UserServerCommunicationController | Account switch ignored: the answer carries no password "
       "for account 22"},
      {"no user", R"({"user_changed": 1, "auth": "x-SECRET"})", false,
       "UserServerCommunicationController | Account switch ignored: the answer carries no user id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves account 22 behind, so the old account is restored before each case;
    // otherwise the later ones would compare against the wrong id.
    BeRegistered();
    // The analytics user id is "22" after the first case, and the cases without a switch expect it
    // to be empty.
    platform::AnalyticsService::Reset();
    peer_.Server().ClearRequests();
    engine::Log::ClearCaptured();
    peer_.Answer("POST", "/api/firebases/connects", 200,
                 R"({"status": 1, "data": )" + c.data + "}");
    channel_->SendFirebaseID("cloud-user-1");
    Settle();
    Settle();  // the follow-up requests of a switch

    const auto sent = PathsSent();
    // The next lines index the first request, so an empty list has to end the test here.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "POST /api/firebases/connects");
    EXPECT_EQ(peer_.Requests()[0].body, "firebase_id=cloud-user-1");
    if (c.switches) {
      EXPECT_EQ(state_->UserIdFromServer, 22);
      EXPECT_EQ(state_->Password, "linked-SECRET-pw");
      EXPECT_EQ(platform::AnalyticsService::UserId(), "22");
      // The two follow-ups go out in the same frame, so they may reach the server either way.
      std::vector<std::string> followUps(sent.begin() + 1, sent.end());
      std::sort(followUps.begin(), followUps.end());
      EXPECT_EQ(followUps, (std::vector<std::string>{"GET /api/activities", "GET /api/offer/list"}));
      for (const auto& request : peer_.Requests()) {
        // The POST is skipped because it went out before the switch under account 10. The requests
        // after it must already carry the new id and password.
        if (request.method == "GET") {
          EXPECT_EQ(request.Header("auth-key"), "auth-22-linked-SECRET-pw");
        }
      }
      EXPECT_TRUE(UserServerCommunicationController::IsRegisteredOnServer());
    } else {
      EXPECT_EQ(state_->UserIdFromServer, 10);
      EXPECT_EQ(state_->Password, "old-password-0123456789");
      EXPECT_EQ(platform::AnalyticsService::UserId(), "");
      // Without a switch, the link request stays the only one: no follow-ups go out.
      EXPECT_EQ(sent.size(), 1u);
    }
    if (*c.line) {
      EXPECT_TRUE(Logged(c.line)) << c.line;
    }
    ExpectNoLineContains("SECRET");
    ExpectNoLineContains("old-password-0123456789");
  }
}

TEST_F(UserServerCommunicationTest, AccountSwitch_IsKeptInTheSavedAccount) {
  BeRegistered();
  peer_.Answer("POST", "/api/firebases/connects", 200,
               R"({"status": 1, "data": {"user_changed": 1, "auth": "linked-pw", "user": {"id": 22}}})");
  channel_->SendFirebaseID("cloud-user-1");
  Settle();
  // Memory is wiped so that LoadValues() can get account 22 only from storage. Without this, the
  // checks would pass on values still held from the switch.
  state_->UserIdFromServer = 0;
  state_->Password.clear();
  state_->LoadValues();
  EXPECT_EQ(state_->UserIdFromServer, 22);
  EXPECT_EQ(state_->Password, "linked-pw");
}

TEST_F(UserServerCommunicationTest, Delete_StoresTheTimeAndShowsTheDialogWithDateAndTime) {
  BeRegistered();
  const platform::DateTime now(2026, 3, 2, 10, 0, 0, platform::DateTimeKind::Utc);
  // The clock is pinned so that the stored deletion time can be compared exactly with now.
  TimeController::CurrentUTCTimeLegacy = now;
  // The spinner starts switched on, as otherwise finding it off later would prove nothing.
  spinnerBackground_->SetActive(true);
  peer_.Answer("DELETE", "/api/user", 200, R"({"status": 1, "data": {"ignored": true}})");
  channel_->Delete();
  Settle();

  EXPECT_EQ(peer_.LastRequest().method, "DELETE");
  EXPECT_EQ(peer_.LastRequest().path, "/api/user");
  EXPECT_EQ(peer_.LastRequest().Header("auth-key"), "auth-10-old-password-0123456789");
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(), now);
  // The preference holds a Unix timestamp. The whole second in now survives the conversion there
  // and back, so the getter above returns an equal value.
  EXPECT_EQ(platform::PlayerPrefs::GetInt64("AccountDeletionDateTimeUtc"),
            Helpers::UnixTimestampFromDateTime(now));

  ASSERT_EQ(openedDialogs_.size(), 1u);
  const auto& dialog = openedDialogs_[0];
  EXPECT_EQ(dialog->Type, UI::FeedbackScreenType::UserAccountDeletedSuccessfully);
  // The expected text is built with the current culture and local time, so the test holds in any
  // time zone and locale although the stored time is UTC.
  const platform::Culture& culture = platform::Culture::Current();
  const std::string date = culture.LongDate(now.ToLocalTime());
  const std::string time = culture.LongTime(now.ToLocalTime());
  // The key field carries the finished text with every placeholder filled in, and no longer a
  // localization key.
  EXPECT_EQ(dialog->FirstDescriptionKey.Key,
            "Deleted on " + date + " at " + time + ". " + date + "!");
  // The shared record keeps the text.
  EXPECT_EQ(
      feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::UserAccountDeletedSuccessfully),
      dialog);
}

TEST_F(UserServerCommunicationTest, Delete_FailureOnlySwitchesTheSpinnerOff) {
  BeRegistered();
  spinnerBackground_->SetActive(true);
  peer_.Answer("DELETE", "/api/user", 500, "{}");
  channel_->Delete();
  Settle();
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  // No deletion time may be stored after a failure, so the getter still reports the unset value.
  EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(),
            TimeController::NullDateTime);
  EXPECT_TRUE(openedDialogs_.empty());
  EXPECT_TRUE(Logged("DeleteUser failed Code: 500 Message: HTTP/1.1 500 Internal Server Error"));
}

TEST_F(UserServerCommunicationTest, DeletionTime_ReadsUnsetForMissingAndNegativeValues) {
  EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(),
            TimeController::NullDateTime);
  // The boundary lies between -1 and 0: a negative value reads as unset, while 0 is a real time,
  // the start of 1970.
  platform::PlayerPrefs::SetInt64("AccountDeletionDateTimeUtc", -1);
  EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(),
            TimeController::NullDateTime);
  platform::PlayerPrefs::SetInt64("AccountDeletionDateTimeUtc", 0);
  EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(),
            Helpers::TimeFromUnixTimestamp(0));
  // Beyond 2038: kept as 64 bits.
  UserServerCommunicationController::SetAccountDeletionDateTimeUtc(
      platform::DateTime(2100, 1, 1, 0, 0, 0));
  // From 1970 to 2100 there are 47482 days, times 86400 seconds gives 4102444800, above the 32-bit
  // signed limit of 2147483647. The date is passed without a kind and has to be stored as midnight
  // UTC.
  EXPECT_EQ(platform::PlayerPrefs::GetInt64("AccountDeletionDateTimeUtc"), 4102444800LL);
}

TEST_F(UserServerCommunicationTest, Invite_OnlyForAPositiveNumberOtherThanTheOwnId) {
  BeRegistered();
  struct Case {
    std::string inviter;
    std::string path;  // empty: nothing is sent
  };
  // The whole text must be a number, and the path is built from the parsed value: "0042" is sent
  // as 42, while "12?x=1" and " 12" are refused instead of being cut down to 12. "10" is the
  // player's own id from BeRegistered(), and "99999999999" does not fit a 32-bit id.
  const Case cases[] = {
      {"42", "/api/invites/42"},
      {"0042", "/api/invites/42"},
      {"10", ""},
      {"0", ""},
      {"-5", ""},
      {"", ""},
      {"12/../../user", ""},
      {"12?x=1", ""},
      {" 12", ""},
      {"99999999999", ""},
      {"abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inviter);
    peer_.Server().ClearRequests();
    engine::Log::ClearCaptured();
    channel_->AcceptShareInvite(c.inviter, "wa");
    Settle();
    if (c.path.empty()) {
      EXPECT_EQ(peer_.RequestCount(), 0u);
      EXPECT_TRUE(LoggedStartingWith("UserServerCommunicationController | Invite not accepted: "));
    } else {
      // Exactly one request must exist before LastRequest() is read, and an accepted invite sends
      // no more than that.
      ASSERT_EQ(peer_.RequestCount(), 1u);
      EXPECT_EQ(peer_.LastRequest().path, c.path);
      EXPECT_EQ(peer_.LastRequest().body, "type=wa");
    }
  }
}

TEST_F(UserServerCommunicationTest, SendingOperations_MakeTheRequestsOfTheTable) {
  BeRegistered();
  struct Case {
    RequestType type;
    std::function<void()> send;
    std::string body;
  };
  // Values are form encoded, so a space becomes + and & becomes %26. The registration has no fixed
  // body because its password is generated on sending. It goes out although BeRegistered() has set
  // an account in memory.
  const Case cases[] = {
      {RequestType::UserRegister, [this] { channel_->Register(); }, ""},
      {RequestType::PlayerCategories, [this] { channel_->GetUserPurchasedCategories(); }, ""},
      {RequestType::BuyCategory, [this] { channel_->BuyCategory("cat 7"); }, "category=cat+7"},
      {RequestType::ShareInvite, [this] { channel_->AcceptShareInvite("42", "fb"); }, "type=fb"},
      {RequestType::AddFennmarkID, [this] { channel_->AddFennmarkID("fm&1"); },
       "fennmark_id=fm%261"},
      {RequestType::RewardedPush, [this] { channel_->SendRewardedPushOpened("p-9"); },
       "push_id=p-9"},
      {RequestType::SendFirebaseID, [this] { channel_->SendFirebaseID("fb-uid"); },
       "firebase_id=fb-uid"},
      {RequestType::DeleteUser, [this] { channel_->Delete(); }, ""},
      {RequestType::RefillEnergyWithFutureFyberOffer,
       [this] { channel_->RefillEnergyWithFyberOffer(); }, "dummy_data=foo"},
      {RequestType::RefillEnergyForCompletedFyberOffer,
       [this] { channel_->RefillEnergyForCompletedFyberOffer(); }, "dummy_data=bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CustomEnum::RequestTypeName(c.type));
    peer_.Server().ClearRequests();
    c.send();
    Settle();
    ASSERT_EQ(peer_.RequestCount(), 1u);
    const auto request = peer_.LastRequest();
    const auto* definition = RequestTable::Find(c.type);
    // The definition is dereferenced below, so a type missing from the table must stop the test
    // here.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(request.method, RequestTable::MethodName(definition->Method));
    // "42" is the inviter of the ShareInvite case. It is passed for every type so that no branch
    // is needed.
    EXPECT_EQ(request.path, "/api/" + RequestTable::Path(c.type, "42"));
    if (c.type == RequestType::UserRegister) {
      EXPECT_EQ(request.body, "password=" + state_->Password);
    } else {
      EXPECT_EQ(request.body, c.body);
    }
    // The form's field names are those of the table, in its order.
    std::string names;
    for (const auto& field : definition->Fields)
      names += std::string(names.empty() ? "" : "&") + std::string(field.Name) + "=";
    std::string sentNames;
    // Cuts the body down to its names: for "a=1&b=2" the first round takes "a=" and moves start to
    // 4, the second adds "&b=" and ends the loop. An & inside a value is encoded and cannot split
    // it. An empty body gives an empty string, which matches only a table entry without fields.
    for (size_t start = 0; start < request.body.size();) {
      const size_t eq = request.body.find('=', start);
      const size_t amp = request.body.find('&', start);
      sentNames +=
          std::string(sentNames.empty() ? "" : "&") + request.body.substr(start, eq - start) + "=";
      start = amp == std::string::npos ? request.body.size() : amp + 1;
    }
    EXPECT_EQ(sentNames, names);
  }
  // The log is not cleared in the loop, so the line written by the BuyCategory case is still
  // there.
  EXPECT_TRUE(Logged("BuyCategory(cat 7)"));
}

TEST_F(UserServerCommunicationTest,
       Failures_AreLoggedAndSwitchTheSpinnerOffForPurchaseDeletionAndGift) {
  BeRegistered();
  struct Case {
    std::function<void()> send;
    std::string method, path;
    bool spinnerOff;
    const char* line;
  };
  // Buying and listing categories share a path and differ only in the method, yet only buying
  // switches the spinner off. The path alone therefore does not decide the reaction.
  const Case cases[] = {
      {[this] { channel_->BuyCategory("7"); }, "POST", "/api/quiz/categories", true,
       "BuyCategory failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
      {[this] { channel_->SendRewardedPushOpened("p"); }, "POST", "/api/pushes/rewards", true,
       "RewardedPush failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
      {[this] { channel_->Delete(); }, "DELETE", "/api/user", true,
       "DeleteUser failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
      {[this] { channel_->GetUserPurchasedCategories(); }, "GET", "/api/quiz/categories", false,
       "PlayerCategories failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
      {[this] { channel_->AddFennmarkID("f"); }, "PUT", "/api/user/fennmark", false,
       "AddFennmarkID failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
      {[this] { channel_->RefillEnergyWithFyberOffer(); }, "POST", "/api/energies/refills/offers",
       false, "RefillEnergyWithFutureFyberOffer failed Code: 403 Message: HTTP/1.1 403 Forbidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Switched on again for every case, since a case before it may have switched it off.
    spinnerBackground_->SetActive(true);
    peer_.Answer(c.method, c.path, 403, "{}");
    c.send();
    Settle();
    EXPECT_EQ(!spinnerBackground_->ActiveSelf(), c.spinnerOff);
    EXPECT_TRUE(Logged(c.line));
    // The event for a failed registration must stay silent when another request fails.
    EXPECT_TRUE(registerFailures_.empty());
  }
}

TEST_F(UserServerCommunicationTest, PurchasedCategories_HandTheLifetimeDiamondsToTheStatistics) {
  BeRegistered();
  // The statistics sit on an object of their own and are not handed to the channel, which has to
  // reach them by itself.
  auto& stats = SceneRef().CreateGameObject("Stats").AddComponent<PlayerStats>();
  struct Case {
    const char* user;
    uint32_t total;
  };
  // The order matters, because the same statistics run through all cases. The second case keeps
  // the 1234 of the first, and the third then replaces it with 0.
  const Case cases[] = {
      {R"({"id": 10, "totals": {"gold": 1234}})", 1234},
      {R"({"id": 10, "totals": {}})", 1234},  // -1: the answer has no figure, nothing changes
      {R"({"id": 10})", 0},                   // no totals at all read as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    peer_.Answer("GET", "/api/quiz/categories", 200,
                 std::string(R"({"status": 1, "data": {"categories": ["1"], "user": )") + c.user + "}}");
    channel_->GetUserPurchasedCategories();
    Settle();
    EXPECT_EQ(stats.TotalDiamondCount(), c.total);
  }
}

}  // namespace

namespace {

// The protected record owns the account: a registration while it holds one sends nothing and
// takes that account up again; the record is never overwritten with a new account.
TEST_F(UserServerCommunicationTest, ReturningPlayer_RegisterWhileTheProtectedRecordHoldsAnAccountTakesItUp) {
  // Only the protected record holds account 41 at this point; the state in memory is still
  // unregistered.
  platform::SecureStorage::Set(GameState::StateKey,
                               R"({"user_id_from_server": 41, "password": "pw-41"})");
  // The scripted id 99 would turn up in the checks below if the registration were sent after all.
  Register(200, R"({"status": 1, "data": {"user": {"id": 99}}})");
  EXPECT_TRUE(PathsSent().empty());
  // Taking up the stored account raises the same event as a new registration, so listeners need
  // not tell the two apart.
  EXPECT_EQ(registeredIds_, std::vector<int>{41});
  EXPECT_EQ(state_->UserIdFromServer, 41);
  EXPECT_EQ(state_->Password, "pw-41");
  EXPECT_TRUE(UserServerCommunicationController::IsRegisteredOnServer());
  EXPECT_TRUE(Logged("Register | The protected record holds account 41; using it instead of registering"));
  int id = 0;
  std::string password;
  // Reads the record itself, not the state in memory, to show that account 41 was not replaced
  // there.
  ASSERT_TRUE(GameState::StoredAccount(id, password));
  EXPECT_EQ(id, 41);
  EXPECT_EQ(password, "pw-41");
}

TEST_F(UserServerCommunicationTest, RecordWithoutAUsableAccount_RegistrationGoesOut) {
  // A usable account needs a valid id and a non-empty password. The records fail by a negative id,
  // an empty password, a missing password and text that is not JSON; each makes StoredAccount()
  // return false.
  for (const char* record : {R"({"user_id_from_server": -1, "password": "pw"})",
                             R"({"user_id_from_server": 41, "password": ""})",
                             R"({"user_id_from_server": 41})", "not json"}) {
    SCOPED_TRACE(record);
    platform::SecureStorage::Set(GameState::StateKey, record);
    int id = 0;
    std::string password;
    EXPECT_FALSE(GameState::StoredAccount(id, password));
  }
  // Runs once, after the loop, while "not json" is the stored record. An unreadable record must
  // not hold the registration back.
  Register(200, R"({"status": 1, "data": {"user": {"id": 99}}})");
  EXPECT_EQ(PathsSent(), std::vector<std::string>{"POST /api/users"});
  EXPECT_EQ(registeredIds_, std::vector<int>{99});
}

}  // namespace
