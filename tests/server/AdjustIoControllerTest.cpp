// The install-attribution wrapper against a loopback backend: the service starts once start-up
// has finished, the reported attribution becomes one stored network group (the first wins) with
// its push tag and analytics property, and the label and invite calls go out until the backend
// has taken them, and never after.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/CrashReporter.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "server/AdjustIoController.h"
#include "server/AnalyticsController.h"
#include "server/OneSignalController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::AttributionService;
using Scripts::AdjustIoController;
using Scripts::Server::UserServerCommunicationController;
using Attribution = AttributionService::Attribution;

// The fixture sets up a registered player with id 10 and the controllers that the attribution
// wrapper works with, but leaves the wrapper itself to `Build`. A test then follows a fixed path:
// build, step a frame, raise the end of start-up, and report an attribution that the next frame
// picks up. Results are read from the stored preferences, the push, analytics and crash services,
// and the requests that `peer_` received. A later launch is played by destroying the wrapper and
// building a new one while the preferences stay, so only stored state tells it what was done
// before.
class AdjustIoControllerTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    state_ = &root.AddComponent<GameState>();
    root.AddComponent<UserServerCommunicationController>();
    root.AddComponent<Scripts::AnalyticsController>();
    root.AddComponent<Scripts::OneSignalController>();
    Eng().StepFrames(1);
    state_->UserIdFromServer = 10;
    state_->Password = "password-0123456789";
    UserServerCommunicationController::SetIsRegisteredOnServer(true);
  }

  // `adjust_` points to the latest wrapper. A test that builds a second one destroys the first
  // beforehand.
  AdjustIoController& Build() {
    adjust_ = &SceneRef().CreateGameObject("Adjust").AddComponent<AdjustIoController>();
    return *adjust_;
  }
  // The event is raised directly, without running a real start-up. It reaches those subscribed at
  // that moment, so the wrapper has to be built first.
  void FinishStartUp() { AppStartController::OnAppStartFinished.Raise(); }
  // The network reports, then a frame picks the attribution up and the calls are answered.
  void Report(std::optional<Attribution> attribution) {
    AttributionService::ReportAttribution(std::move(attribution));
    Eng().StepFrames(1);
    Settle();
  }
  // The calls in the order of their text: calls sent together arrive in either order.
  std::vector<std::string> SortedBackendCalls() const {
    std::vector<std::string> calls = BackendCalls();
    std::sort(calls.begin(), calls.end());
    return calls;
  }
  // Gives each request as method, path and body in order of arrival, counted from the last
  // `ClearRequests`. An invite reads "POST /api/invites/123 type=whatsapp".
  std::vector<std::string> BackendCalls() const {
    std::vector<std::string> calls;
    for (const auto& r : peer_.Requests()) calls.push_back(r.method + " " + r.path + " " + r.body);
    return calls;
  }
  // A missing key gives "(none)", which keeps it apart from a group stored as an empty text.
  static std::string StoredGroup() {
    return platform::PlayerPrefs::HasKey("CurrentNetworkGroup")
               ? platform::PlayerPrefs::GetString("CurrentNetworkGroup")
               : "(none)";
  }

  GameState* state_ = nullptr;
  AdjustIoController* adjust_ = nullptr;
};

// One row is an attribution and all it should leave behind: the stored group, the Lovoo flag and
// the exact backend calls. An empty `calls` means that nothing may be sent.
struct ClassCase {
  const char* name;
  std::optional<Attribution> attribution;
  std::string group;  // "(none)" when no group is stored
  bool lovooUser;
  std::vector<std::string> calls;
};

TEST_F(AdjustIoControllerTest, FirstAttribution_IsClassifiedIntoItsGroupAndBackendCalls) {
  // The three texts are network, label and creative. The label matters for calls only: "Fennmark"
  // with the label "unknown" still gets its group but sends nothing, and an empty share label
  // likewise. "Lovoo Incent" and the raw network "lovoo" both end in the group "lovoo", so only
  // the flag tells them apart.
  const ClassCase cases[] = {
      {"no attribution", std::nullopt, "unknown", false, {}},
      {"empty network", Attribution{"", "5", ""}, "unknown", false, {}},
      {"lovoo incentive", Attribution{"Lovoo Incent", "", ""}, "lovoo", true, {}},
      {"lovoo non-incentive",
       Attribution{"LovooNonIncentive", "", ""},
       "lovoo_nonIncentive",
       false,
       {}},
      {"fennmark with label",
       Attribution{"Fennmark CPI", "fm-77", ""},
       "fennmark",
       false,
       {"PUT /api/user/fennmark fennmark_id=fm-77"}},
      {"fennmark unknown label", Attribution{"Fennmark", "unknown", ""}, "fennmark", false, {}},
      {"influencer", Attribution{"Influencer", "", "anna"}, "influencer_anna", false, {}},
      {"influencer no creative", Attribution{"Influencer", "", ""}, "influencer_", false, {}},
      {"share whatsapp",
       Attribution{"Share WhatsApp", "123", ""},
       "whatsapp",
       false,
       {"POST /api/invites/123 type=whatsapp"}},
      {"share facebook",
       Attribution{"ShareFacebook", "123", ""},
       "facebook",
       false,
       {"POST /api/invites/123 type=facebook"}},
      {"share instagram empty label",
       Attribution{"Share Instagram", "", ""},
       "instagram",
       false,
       {}},
      {"share no platform", Attribution{"Share Other", "123", ""}, "(none)", false, {}},
      {"raw network", Attribution{"Organic Search", "", ""}, "Organic Search", false, {}},
      {"case sensitive", Attribution{"lovoo", "", ""}, "lovoo", false, {}},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first attribution wins, so a group left in the preferences by one row would decide the
    // next. Tags and recorded requests are emptied for the same reason.
    platform::PlayerPrefs::DeleteAll();
    platform::PushService::Reset();
    peer_.Server().ClearRequests();
    // The first round has no wrapper to remove. Later rounds remove the old one, or two would
    // answer the same report.
    if (adjust_) {
      engine::GameObject::Destroy(&adjust_->GetGameObject());
      Eng().StepFrames(1);
    }
    AttributionService::Reset();
    Build();
    Eng().StepFrames(1);
    FinishStartUp();
    Report(c.attribution);
    EXPECT_EQ(StoredGroup(), c.group);
    // With no group stored, `CurrentNetwork` is an empty text, while the helper says "(none)".
    EXPECT_EQ(adjust_->CurrentNetwork(), c.group == "(none)" ? "" : c.group);
    EXPECT_EQ(adjust_->IsPlayerLovooUser(), c.lovooUser);
    // The fallback of 0 makes a flag that was never stored count as false.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsPlayerLovooUser", 0), c.lovooUser ? 1 : 0);
    EXPECT_EQ(BackendCalls(), c.calls);
    // `at` throws when the tag is missing, so the tag is looked up only in rows that expect a
    // group.
    if (c.group != "(none)") {
      EXPECT_EQ(platform::PushService::Tags().at("InstallFrom"), c.group);
    }
  }
}

TEST_F(AdjustIoControllerTest, StartUpFinish_StartsTheServiceOnceAndHandsOutTheUserId) {
  Build();
  Eng().StepFrames(1);
  EXPECT_FALSE(AttributionService::IsStarted()) << "no partner SDK starts before start-up ends";
  int started = 0;
  auto sub = AdjustIoController::OnAdjustIoStarted.Subscribe([&] { ++started; });
  // Start-up is reported as finished twice. The second report must neither start the service again
  // nor raise `OnAdjustIoStarted` again, so both counts stay at 1.
  FinishStartUp();
  FinishStartUp();
  EXPECT_EQ(AttributionService::StartCount(), 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(AttributionService::Environment(), "production");
  EXPECT_EQ(AttributionService::LogLevel(), "info");
  // Only the length of the token is checked, not its text.
  EXPECT_EQ(AttributionService::AppToken().size(), 12u);
  EXPECT_EQ(platform::AnalyticsService::UserId(), "10");
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "10");
}

TEST_F(AdjustIoControllerTest, UnregisteredInstall_GetsItsIdsOnlyWhenRegistrationSucceeds) {
  // Replaces the id 10 from `SetUp` before the wrapper exists, so the end of start-up finds no id
  // to hand out.
  state_->UserIdFromServer = GameState::UnregisteredUserId;
  Build();
  Eng().StepFrames(1);
  FinishStartUp();
  EXPECT_EQ(platform::AnalyticsService::UserId(), "");
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "");
  // The answer is put in place before `Register` sends its call. The number 31 in it must arrive
  // at all three services as the text "31".
  peer_.Answer("POST", "/api/users", 200, R"({"status": 200, "data": {"user": {"id": 31}}})");
  UserServerCommunicationController::Instance->Register();
  Settle();
  EXPECT_EQ(platform::AnalyticsService::UserId(), "31");
  EXPECT_EQ(platform::CrashReporter::UserIdentifier(), "31");
  EXPECT_EQ(platform::PushService::ExternalUserId(), "31");
}

TEST_F(AdjustIoControllerTest, ReturningPlayer_LaterAttributionsKeepTheGroupAndSendNoCallTwice) {
  Build();
  Eng().StepFrames(1);
  FinishStartUp();
  Report(Attribution{"Share WhatsApp", "123", ""});
  // The second report comes too late to change the group but still sends its label: the group is
  // settled by the first attribution, while the label call and the invite call are each tracked on
  // their own.
  Report(Attribution{"Fennmark", "fm-1", ""});
  // A later launch of the same install: the stored group is loaded, and nothing is sent again.
  engine::GameObject::Destroy(&adjust_->GetGameObject());
  Eng().StepFrames(1);
  AttributionService::Reset();
  // With the tags emptied here, any "InstallFrom" tag found at the end would have been set by the
  // second launch.
  platform::PushService::Reset();
  Build();
  Eng().StepFrames(1);
  EXPECT_EQ(adjust_->CurrentNetwork(), "whatsapp");
  FinishStartUp();
  Report(Attribution{"Share Native", "456", ""});
  Report(Attribution{"Fennmark", "fm-2", ""});
  Report(Attribution{"Organic", "", ""});
  EXPECT_EQ(StoredGroup(), "whatsapp");
  EXPECT_EQ(adjust_->CurrentNetwork(), "whatsapp");
  EXPECT_EQ(platform::PushService::Tags().count("InstallFrom"), 0u) << "no tag sent again";
  // The requests are not cleared between the launches, so this list covers both. The invite 456
  // and the label fm-2 are absent because one invite and one label had already been taken.
  EXPECT_EQ(BackendCalls(), (std::vector<std::string>{"POST /api/invites/123 type=whatsapp",
                                                      "PUT /api/user/fennmark fennmark_id=fm-1"}));
  // The analytics service is not reset for the second launch, so this shows that the later
  // attributions left the property from the first one alone.
  EXPECT_EQ(platform::AnalyticsService::UserProperty("InstallFrom"), "whatsapp");
}

// The label and invite calls count as sent only once the backend took them: a failed call is
// sent again a while later and at the next launch's start-up, and never after it was taken.
TEST_F(AdjustIoControllerTest, FailedLabelAndInviteCalls_AreSentAgainUntilTheBackendTakesThem) {
  peer_.Answer("PUT", "/api/user/fennmark", 500, R"({"status": 9999})");
  peer_.Answer("POST", "/api/invites/123", 503, "");
  const std::vector<std::string> both = {"POST /api/invites/123 type=whatsapp",
                                         "PUT /api/user/fennmark fennmark_id=fm-77"};
  // Replaces the wrapper and resets the attribution service but keeps the preferences. Start-up is
  // not finished here, so a test can clear the requests before anything is sent.
  const auto relaunch = [&] {
    engine::GameObject::Destroy(&adjust_->GetGameObject());
    Eng().StepFrames(1);
    AttributionService::Reset();
    Build();
    Eng().StepFrames(1);
  };
  Build();
  Eng().StepFrames(1);
  FinishStartUp();
  Report(Attribution{"Fennmark", "fm-77", ""});
  Report(Attribution{"Share WhatsApp", "123", ""});
  EXPECT_EQ(SortedBackendCalls(), both);
  // A key is written only when its call succeeds. With the answers 500 and 503 both must be
  // missing, which is what keeps the calls pending.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(AdjustIoController::FennmarkIdSentKey));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(AdjustIoController::ShareInviteSentKey));

  // Sent again a while after the failure, within the run.
  peer_.Server().ClearRequests();
  // The clock stops one second short of the wait, where nothing may have gone out. The next 1.5
  // seconds carry it half a second past the mark.
  Eng().Advance(AdjustIoController::RetrySeconds - 1);
  EXPECT_TRUE(BackendCalls().empty());
  Eng().Advance(1.5);
  Settle();
  EXPECT_EQ(SortedBackendCalls(), both);

  // The next launch sends what is still pending when start-up finishes; now it is taken.
  peer_.Answer("PUT", "/api/user/fennmark", 200, R"({"status": 1550, "data": {}})");
  peer_.Answer("POST", "/api/invites/123", 200, R"({"status": 1, "data": {}})");
  relaunch();
  peer_.Server().ClearRequests();
  // No attribution is reported in this launch, so fm-77 and 123 can come only from what the
  // earlier one kept.
  FinishStartUp();
  Settle();
  EXPECT_EQ(SortedBackendCalls(), both);
  EXPECT_TRUE(platform::PlayerPrefs::HasKey(AdjustIoController::FennmarkIdSentKey));
  EXPECT_TRUE(platform::PlayerPrefs::HasKey(AdjustIoController::ShareInviteSentKey));

  // Taken: never sent again, whatever is reported.
  relaunch();
  peer_.Server().ClearRequests();
  FinishStartUp();
  Report(Attribution{"Fennmark", "fm-77", ""});
  Report(Attribution{"Share WhatsApp", "123", ""});
  // Going past the wait once more rules out a late timed repeat as well as an immediate one.
  Eng().Advance(AdjustIoController::RetrySeconds + 1);
  Settle();
  EXPECT_TRUE(BackendCalls().empty());
}

TEST_F(AdjustIoControllerTest, AttributionFromAnotherThread_IsProcessedOnTheNextFrame) {
  Build();
  Eng().StepFrames(1);
  FinishStartUp();
  std::thread network([] {
    AttributionService::ReportAttribution(Attribution{"Influencer", "", "ben"});
  });
  // After the join the callback has surely returned, so the "(none)" below is no matter of timing:
  // the group is stored only when a frame runs on the engine's thread.
  network.join();
  EXPECT_EQ(StoredGroup(), "(none)") << "the callback only records it";
  Eng().StepFrames(1);
  EXPECT_EQ(StoredGroup(), "influencer_ben");
}

}  // namespace
