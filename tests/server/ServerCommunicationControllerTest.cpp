// The request channel base against a loopback backend: which outcome event each method raises
// for which answer, the fixed headers, and what happens without network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/Application.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Scripts::Server::RequestType;
using com::ondrel::Velmora::Scripts::Server::ServerCommunicationController;
using com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController;

class TestChannel : public ServerCommunicationController {
 public:
  void Get(std::string path) {
    StartCoroutine(GetRequest(std::move(path), RequestType::Activities));
  }
  void Post(std::string path) {
    platform::WWWForm form;
    form.AddField("type", "app rating");
    form.AddField("count", 3);
    StartCoroutine(PostRequest(std::move(path), std::move(form), RequestType::AppRating));
  }
  void Put(std::string path) {
    platform::WWWForm form;
    form.AddField("package", "energy_medium");
    StartCoroutine(
        PutRequest(std::move(path), std::move(form), RequestType::RestoreEnergyWithCoins));
  }
  void Delete(std::string path) {
    StartCoroutine(DeleteRequest(std::move(path), RequestType::DeleteUser));
  }
};

struct Outcome {
  bool success;
  RequestType type;
  int64_t code;
  std::string text;
};

class ServerCommunicationTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    auto answer = [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      if (res.status != 304) res.set_content("answer " + req.matches[1].str(), "application/json");
    };
    backend_.Get(R"(/api/status/(\d+))", answer)
        .Post(R"(/api/status/(\d+))", answer)
        .Put(R"(/api/status/(\d+))", answer)
        .Delete(R"(/api/status/(\d+))", answer);
    ASSERT_TRUE(backend_.Start());
    platform::AppSettings::Set("backendUrl", backend_.Url("/api/"));
    platform::AppSettings::Set("backendDebugUrl", backend_.Url("/api/debug/"));
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    channel_ = &SceneRef().CreateGameObject("Channel").AddComponent<TestChannel>();
    success_ = ServerCommunicationController::OnServerRequestSuccess.Subscribe(
        [this](RequestType type, const std::string& body) {
          outcomes_.push_back({true, type, 200, body});
        });
    failed_ = ServerCommunicationController::OnServerRequestFailed.Subscribe(
        [this](RequestType type, int64_t code, const std::string& error) {
          outcomes_.push_back({false, type, code, error});
        });
  }

  // Lets the loopback answer arrive, then runs frames up to the routine's next poll.
  void Finish() {
    ASSERT_TRUE(DrainTransfers());
    Eng().StepFrames(7);
  }

  testing_support::LoopbackServer backend_;
  TestChannel* channel_ = nullptr;
  std::vector<Outcome> outcomes_;
  engine::Subscription success_, failed_;
};

TEST_F(ServerCommunicationTest, Outcomes_FollowTheMethodAndTheResponseCode) {
  struct Case {
    const char* method;
    int code;
    std::vector<bool> events;  // success (true) or failure (false), in order
    std::string successText;
  };
  const Case cases[] = {
      {"GET", 200, {true}, "answer 200"},
      {"GET", 201, {}, ""},
      {"GET", 304, {}, ""},
      {"GET", 404, {false}, ""},
      {"POST", 200, {true}, "answer 200"},
      {"POST", 201, {false}, ""},
      {"POST", 500, {false}, ""},
      {"PUT", 200, {true}, "answer 200"},
      {"PUT", 202, {false}, ""},
      {"DELETE", 200, {true}, ""},
      {"DELETE", 201, {false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.code);
    outcomes_.clear();
    const std::string path = "status/" + std::to_string(c.code);
    const std::string m = c.method;
    if (m == "GET") channel_->Get(path);
    if (m == "POST") channel_->Post(path);
    if (m == "PUT") channel_->Put(path);
    if (m == "DELETE") channel_->Delete(path);
    Finish();
    ASSERT_EQ(outcomes_.size(), c.events.size());
    for (size_t i = 0; i < outcomes_.size(); ++i) {
      EXPECT_EQ(outcomes_[i].success, c.events[i]);
      if (outcomes_[i].success) {
        EXPECT_EQ(outcomes_[i].text, c.successText);
      } else {
        EXPECT_EQ(outcomes_[i].code, c.code) << outcomes_[i].text;
      }
    }
  }
}

TEST_F(ServerCommunicationTest, Headers_AreWrittenInTheirFixedOrder) {
  auto& state = SceneRef().CreateGameObject("GameState").AddComponent<GameState>();
  state.UserIdFromServer = 77;
  state.Password = "pw";
  channel_->Get("status/200");
  Finish();
  EXPECT_FALSE(backend_.LastRequest().HasHeader("auth-key")) << "not before registration";

  UserServerCommunicationController::SetIsRegisteredOnServer(true);
  channel_->Post("status/200");
  Finish();
  const auto request = backend_.LastRequest();
  EXPECT_EQ(request.Header("x-jx-platform"), "Android");
  EXPECT_EQ(request.Header("x-jx-api-version"), "1.0.0");
  EXPECT_EQ(request.Header("auth-key"), "auth-77-pw");
  EXPECT_EQ(request.Header("x-jx-locale"), platform::Localization::CurrentLanguageCode());
  EXPECT_FALSE(request.HasHeader("x-jx-debug"));
  EXPECT_EQ(request.body, "type=app+rating&count=3");
  std::vector<std::string> ours;
  for (const auto& name : request.HeaderNames())
    if (name.rfind("x-jx-", 0) == 0 || name == "auth-key") ours.push_back(name);
  EXPECT_EQ(ours, (std::vector<std::string>{"x-jx-platform", "x-jx-api-version", "x-jx-app-version",
                                            "auth-key", "x-jx-locale"}));
  EXPECT_TRUE(Wrote("ServerRequest:" + backend_.Url("/api/status/200")));
}

TEST_F(ServerCommunicationTest, DebugBuild_UsesTheDebugAddressAndHeader) {
  engine::Application::SetDebugBuild(true);
  channel_->Get("status/200");
  Finish();
  EXPECT_EQ(backend_.LastRequest().path, "/api/debug/status/200");
  EXPECT_EQ(backend_.LastRequest().Header("x-jx-debug"), "true");
}

TEST_F(ServerCommunicationTest, Offline_GetPutDeleteAreDroppedAndPostWaitsUpToTenSeconds) {
  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  channel_->Get("status/200");
  channel_->Put("status/200");
  channel_->Delete("status/200");
  channel_->Post("status/200");
  Eng().Advance(3);
  EXPECT_EQ(backend_.RequestCount(), 0u);
  platform::Reachability::Force(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
  Eng().StepFrames(7);  // the waiting POST sees the network at its next step
  Finish();
  ASSERT_EQ(backend_.RequestCount(), 1u);
  EXPECT_EQ(backend_.LastRequest().method, "POST");
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_TRUE(outcomes_[0].success);

  // Still offline after ten seconds: dropped without an event.
  outcomes_.clear();
  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  channel_->Post("status/200");
  Eng().Advance(10.3);
  platform::Reachability::Force(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
  Eng().Advance(1);
  EXPECT_EQ(backend_.RequestCount(), 1u);
  EXPECT_TRUE(outcomes_.empty());
}

}  // namespace
