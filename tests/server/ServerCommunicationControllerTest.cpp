// The request channel base against a loopback backend: the outcome events, log lines and
// answer check of every method and code, the fixed headers in their order, the form bodies,
// and what happens without network.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Scripts::Helpers;
using com::ondrel::Velmora::Scripts::Server::BaseResponseDataStruct;
using com::ondrel::Velmora::Scripts::Server::RequestType;
using com::ondrel::Velmora::Scripts::Server::ServerCommunicationController;
using com::ondrel::Velmora::Scripts::Server::ServerResponseStatusCode;
using com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController;
using com::ondrel::Velmora::UI::UIWaitingSpinner;
using platform::NetworkReachability;
using platform::Reachability;

// A channel that sends whatever the test asks for and records each answer check.
class TestChannel : public ServerCommunicationController {
 public:
  // One call of the answer check: what it was given and the verdict it returned. Requests that
  // skip the check leave no entry, which the tests use to tell GET from the other methods.
  struct Check {
    int64_t code;
    RequestType type;
    ServerResponseStatusCode status;
    bool result;
  };
  std::vector<Check> checks;

  void Get(std::string path, RequestType type = RequestType::Activities) {
    // The routine runs at once up to its first wait. The offline test depends on this: right after
    // the call it expects the failure to be reported and no routine to be left running.
    StartCoroutine(GetRequest(std::move(path), type));
  }
  // AppRating is only a default type; the spinner test passes QuizResult to check a POST that
  // blocks the screen.
  void Post(std::string path, platform::WWWForm form, RequestType type = RequestType::AppRating) {
    StartCoroutine(PostRequest(std::move(path), std::move(form), type));
  }
  void Put(std::string path, platform::WWWForm form,
           RequestType type = RequestType::RestoreEnergyWithCoins) {
    StartCoroutine(PutRequest(std::move(path), std::move(form), type));
  }
  // The default type DeleteUser is one of those that hold the waiting spinner, unlike the defaults
  // of Get and Put.
  void Delete(std::string path, RequestType type = RequestType::DeleteUser) {
    StartCoroutine(DeleteRequest(std::move(path), type));
  }

  bool DoResponseActions(BaseResponseDataStruct responseData, int64_t responseCode,
                         RequestType requestType) override {
    // Copied before the call below, because responseData is moved into the base method and must
    // not be read afterwards.
    const ServerResponseStatusCode status = responseData.Status;
    const bool result = ServerCommunicationController::DoResponseActions(std::move(responseData),
                                                                         responseCode, requestType);
    // Recorded after the base has run, since its verdict is part of the entry. The verdict is
    // returned unchanged, so the override observes the channel without steering it.
    checks.push_back({responseCode, requestType, status, result});
    return result;
  }
};

// What one event reported. The text is the answer body on success and the error text on failure.
struct Outcome {
  bool success;
  RequestType type;
  int64_t code;
  std::string text;
};

// The fields are added in the order given. The body test relies on that, as it compares the whole
// encoded text.
platform::WWWForm Form(std::vector<std::pair<std::string, std::string>> fields) {
  platform::WWWForm form;
  for (auto& [name, value] : fields) form.AddField(name, value);
  return form;
}

// A port nothing listens on: bound to find a free one, then closed again.
int RefusingPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing the address leaves the port at 0, which asks the system to choose a free one.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  // The length is both input and output of getsockname, so it has to hold the buffer's size before
  // the call. The call then fills in the port that the system chose.
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order and has to be converted before it goes into a URL.
  return ntohs(addr.sin_port);
}

// The fixture listens to the channel's two outcome events and stores them in one list, in order of
// arrival. No GameState is created here; tests that need a user call MakeGameState.
class ServerCommunicationTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    balancing_ = &AddBalancing(root);
    channel_ = &root.AddComponent<TestChannel>();
    success_ = ServerCommunicationController::OnServerRequestSuccess.Subscribe(
        [this](RequestType type, const std::string& body) {
          // The success event carries no code, so 200 is filled in. It is not measured, and the
          // outcome test therefore compares codes only for failures.
          outcomes_.push_back({true, type, 200, body});
        });
    failed_ = ServerCommunicationController::OnServerRequestFailed.Subscribe(
        [this](RequestType type, int64_t code, const std::string& error) {
          outcomes_.push_back({false, type, code, error});
        });
  }

  // Our own headers in the order they went over the wire (the HTTP client adds its own).
  static std::vector<std::string> OwnHeaders(const testing_support::RecordedRequest& request) {
    // Filters the names without sorting them, so the result still shows the order on the wire,
    // which the header test compares.
    std::vector<std::string> ours;
    for (const auto& name : request.HeaderNames())
      if (name.rfind("x-jx-", 0) == 0 || name == "auth-key") ours.push_back(name);
    return ours;
  }

  // Sets only the id and password. The auth-key header also needs the registered flag, which each
  // test sets for itself.
  GameState& MakeGameState(int userId, std::string password) {
    auto& state = SceneRef().CreateGameObject("GameState").AddComponent<GameState>();
    state.UserIdFromServer = userId;
    state.Password = std::move(password);
    return state;
  }

  Balancing* balancing_ = nullptr;
  TestChannel* channel_ = nullptr;
  std::vector<Outcome> outcomes_;
  // Declared after outcomes_, so both subscriptions end before the list their callbacks write to
  // is destroyed.
  engine::Subscription success_, failed_;
};

// For all four methods only 200 counts as success. Other codes below 400 fail with an empty error
// text, while from 400 up the text is the HTTP status line. Whether the answer check accepts is a
// separate question: a GET with 304 is reported as failed and its check still returns true.
TEST_F(ServerCommunicationTest, Outcomes_EventsLogLinesAndAnswerCheckFollowMethodAndCode) {
  const std::string body = R"({"status": 1200, "message": {"m": "hi"}, "data": {"a": 1}})";
  struct Case {
    const char* method;
    int code;
    // Each row expects exactly one event, so a request that reports both success and failure, or
    // reports twice, fails on the size.
    std::vector<bool> events;  // success (true) or failure (false), in order
    std::string eventText;     // success text, or the failure's error text
    std::vector<std::string> lines;
    // The answer check after a GET: none for the other methods.
    std::optional<bool> check;
  };
  // The log prefixes differ by method: POST and PUT failures name their method, GET and DELETE
  // share "Request Error: ". A successful DELETE reports an empty text although the peer sends the
  // same body as for the others.
  const Case cases[] = {
      {"GET",
       200,
       {true},
       body,
       {"Get-Request successful!", R"(### message: [200] [Activities] {"m":"hi"} {"a":1})"},
       true},
      // A GET answered with any code but 200 brought no answer: it fails.
      {"GET", 304, {false}, "", {"Request Error: ", "### message: [304] [Activities] {} {}"}, true},
      {"GET", 204, {false}, "", {"Request Error: ", "### message: [204] [Activities] {} {}"}, true},
      {"GET", 201, {false}, "", {"Request Error: ", R"(### message: [201] [Activities] {"m":"hi"} {"a":1})"}, true},
      {"GET",
       403,
       {false},
       "HTTP/1.1 403 Forbidden",
       {"Request Error: HTTP/1.1 403 Forbidden", "Reset Login?"},
       false},
      {"GET",
       404,
       {false},
       "HTTP/1.1 404 Not Found",
       {"Request Error: HTTP/1.1 404 Not Found"},
       false},
      {"GET",
       500,
       {false},
       "HTTP/1.1 500 Internal Server Error",
       {"Request Error: HTTP/1.1 500 Internal Server Error"},
       false},
      {"POST", 200, {true}, body, {"Post-Request successful!"}, std::nullopt},
      {"POST", 201, {false}, "", {"Post-Request Error: "}, std::nullopt},
      {"POST",
       500,
       {false},
       "HTTP/1.1 500 Internal Server Error",
       {"Post-Request Error: HTTP/1.1 500 Internal Server Error"},
       std::nullopt},
      {"PUT", 200, {true}, body, {"Put-Request successful!"}, std::nullopt},
      {"PUT", 201, {false}, "", {"Put-Request Error: "}, std::nullopt},
      {"DELETE", 200, {true}, "", {"Delete-Request successful!"}, std::nullopt},
      {"DELETE",
       500,
       {false},
       "HTTP/1.1 500 Internal Server Error",
       {"Request Error: HTTP/1.1 500 Internal Server Error"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.code);
    // The lists belong to the fixture and not to the row, so they are emptied before each request.
    // Otherwise the sizes checked below would add up, and an old log line could satisfy a later
    // row.
    outcomes_.clear();
    channel_->checks.clear();
    engine::Log::ClearCaptured();
    const std::string path = "status/" + std::to_string(c.code);
    // HTTP allows no body for 204 and 304, so the peer sends none for them. This is why their
    // message line shows two empty objects, while 201 shows the parsed ones.
    peer_.Answer(c.method, "/api/" + path, c.code, c.code == 304 || c.code == 204 ? "" : body);
    const std::string m = c.method;
    if (m == "GET") channel_->Get(path);
    if (m == "POST") channel_->Post(path, Form({{"type", "x"}}));
    if (m == "PUT") channel_->Put(path, Form({{"package", "energy_medium"}}));
    if (m == "DELETE") channel_->Delete(path);
    Settle();

    // The loop below uses the index for both lists, so the sizes must be equal before it starts.
    ASSERT_EQ(outcomes_.size(), c.events.size());
    for (size_t i = 0; i < outcomes_.size(); ++i) {
      EXPECT_EQ(outcomes_[i].success, c.events[i]);
      EXPECT_EQ(outcomes_[i].text, c.eventText);
      if (!outcomes_[i].success) {
        EXPECT_EQ(outcomes_[i].code, c.code);
      }
    }
    for (const std::string& line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    EXPECT_TRUE(Logged("ServerRequest:" + peer_.ReleaseUrl() + path));
    if (c.check) {
      // The check runs exactly once per GET, whether the request was reported as a success or a
      // failure.
      ASSERT_EQ(channel_->checks.size(), 1u);
      EXPECT_EQ(channel_->checks[0].code, c.code);
      EXPECT_EQ(channel_->checks[0].result, *c.check);
      EXPECT_TRUE(Logged("GetRequest: " + peer_.ReleaseUrl() + path));
      // The answer check refuses 403, 404 and 500 without its message line.
      EXPECT_EQ(LoggedStartingWith("### message: "), *c.check);
    } else {
      EXPECT_TRUE(channel_->checks.empty());
    }
  }
}

TEST_F(ServerCommunicationTest, NetworkError_FailsThenTheEmptyAnswerIsStillChecked) {
  // The address is replaced after the channel was created and still takes effect, so it is read
  // when a request is sent. Nothing listens on the port, so the connection itself fails.
  balancing_->BackendServerUrl = "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/api/";
  channel_->Get("status/200");
  Settle();
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_FALSE(outcomes_[0].success);
  // Code 0 means that no HTTP answer came at all.
  EXPECT_EQ(outcomes_[0].code, 0);
  // The wording comes from the network layer and can differ between systems. The test asks only
  // that there is a text and that the log shows the same one.
  EXPECT_FALSE(outcomes_[0].text.empty());
  EXPECT_TRUE(Logged("Request Error: " + outcomes_[0].text));
  ASSERT_EQ(channel_->checks.size(), 1u);
  EXPECT_EQ(channel_->checks[0].code, 0);
  EXPECT_EQ(channel_->checks[0].status, ServerResponseStatusCode::Failure);
  // An unreachable server is not refused by the answer check, unlike 403, 404 and 500. Code that
  // needs to know about the failure has to look at the event or the status.
  EXPECT_TRUE(channel_->checks[0].result);
  EXPECT_TRUE(Logged("### message: [0] [Activities] {} {}"));
}

TEST_F(ServerCommunicationTest, Secrets_NeverReachTheLog) {
  // The id, the password and the registered flag are all needed, or no auth-key would be sent and
  // there would be nothing to hide.
  MakeGameState(77, "pw-SECRET-77");
  UserServerCommunicationController::SetIsRegisteredOnServer(true);
  peer_.Answer(
      "GET", "/api/status/200", 200,
      R"({"status": 1, "token": "tok-SECRET", "user": {"custom_token": "ct-SECRET"}, "message": {"auth": "m-SECRET"},
                   "data": {"auth": "a-SECRET", "user": {"id": 3, "custom_token": "ct2-SECRET"}}})");
  channel_->Get("status/200");
  Settle();
  // Confirms that the password really went out in the header, in the form auth, id, password.
  // Without this the search of the log would prove little.
  ASSERT_EQ(peer_.LastRequest().Header("auth-key"), "auth-77-pw-SECRET-77");
  // The values of auth and custom_token are replaced by three stars, also inside nested objects,
  // while the id stays readable. The line prints only message and data, so the token and the user
  // block beside them do not appear.
  EXPECT_TRUE(Logged(
      R"(### message: [200] [Activities] {"auth":"***"} {"auth":"***","user":{"id":3,"custom_token":"***"}})"));
  for (const auto& line : engine::Log::Captured())
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST_F(ServerCommunicationTest, Headers_InTheirOrderForUnregisteredRegisteredAndDebugInstalls) {
  MakeGameState(77, "pw-77");
  struct Case {
    const char* what;
    bool registered;
    bool debug;
    std::vector<std::string> headers;
    std::string path;
  };
  // The two optional headers have fixed places: auth-key follows the app version, and the debug
  // header follows that. The locale comes last in all four rows.
  const Case cases[] = {
      {"unregistered",
       false,
       false,
       {"x-jx-platform", "x-jx-api-version", "x-jx-app-version", "x-jx-locale"},
       "/api/status/200"},
      {"registered",
       true,
       false,
       {"x-jx-platform", "x-jx-api-version", "x-jx-app-version", "auth-key", "x-jx-locale"},
       "/api/status/200"},
      {"registered debug build",
       true,
       true,
       {"x-jx-platform", "x-jx-api-version", "x-jx-app-version", "auth-key", "x-jx-debug",
        "x-jx-locale"},
       "/dev/status/200"},
      {"unregistered debug build",
       false,
       true,
       {"x-jx-platform", "x-jx-api-version", "x-jx-app-version", "x-jx-debug", "x-jx-locale"},
       "/dev/status/200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserServerCommunicationController::SetIsRegisteredOnServer(c.registered);
    // The debug flag does two things: it adds a header and it switches the base address, which
    // shows as /dev/ in place of /api/ in the path.
    engine::Application::SetDebugBuild(c.debug);
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
      SCOPED_TRACE(method);
      const std::string m = method;
      if (m == "GET") channel_->Get("status/200");
      if (m == "POST") channel_->Post("status/200", Form({{"a", "1"}}));
      if (m == "PUT") channel_->Put("status/200", Form({{"a", "1"}}));
      if (m == "DELETE") channel_->Delete("status/200");
      Settle();
      const auto request = peer_.LastRequest();
      EXPECT_EQ(request.method, m);
      EXPECT_EQ(request.path, c.path);
      // The whole list is compared, so an additional, missing or misplaced header fails, and not
      // only a wrong value.
      EXPECT_EQ(OwnHeaders(request), c.headers);
      EXPECT_EQ(request.Header("x-jx-platform"), "Android");
      EXPECT_EQ(request.Header("x-jx-api-version"), "1.0.0");
      EXPECT_EQ(request.Header("x-jx-app-version"), Helpers::GetBundleVersion());
      EXPECT_EQ(request.Header("x-jx-locale"), platform::Localization::CurrentLanguageCode());
      // Asked only when a key is expected; that it is absent otherwise is already covered by the
      // list comparison.
      if (c.registered) {
        EXPECT_EQ(request.Header("auth-key"), "auth-77-pw-77");
      }
      if (c.debug) {
        EXPECT_EQ(request.Header("x-jx-debug"), "true");
      }
    }
  }
}

TEST_F(ServerCommunicationTest, Headers_NoAuthKeyWhileTheUserIdIsUnset) {
  // The flag says registered and there is a password, but the id is still the unregistered mark.
  // The header must then be left out, or the mark would be sent as a user id.
  MakeGameState(GameState::UnregisteredUserId, "pw");
  UserServerCommunicationController::SetIsRegisteredOnServer(true);
  channel_->Get("status/200");
  Settle();
  EXPECT_FALSE(peer_.LastRequest().HasHeader("auth-key"));
}

TEST_F(ServerCommunicationTest, Headers_PlatformAsTheEngineNamesIt) {
  // Android above and IPhonePlayer here are the engine's own names, passed on without translation.
  // A backend that tells platforms apart has to know these spellings.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  channel_->Get("status/200");
  Settle();
  EXPECT_EQ(peer_.LastRequest().Header("x-jx-platform"), "IPhonePlayer");
}

TEST_F(ServerCommunicationTest, Bodies_OrderedPercentEncodedFormsForPostAndRawBytesForPut) {
  // A function and not a value, because a form is moved into its request; each call builds a new
  // one.
  const auto form = [] {
    return Form({{"email", "zo\xC3\xAB+1@mail.example"},
                 {"type", "Pay Pal"},
                 {"value", "5"},
                 {"note", "a&b=c/d"}});
  };
  // The letter in the name is two bytes in UTF-8, C3 AB, and each is encoded by itself. A space
  // becomes a plus sign, so a real plus has to become %2B. The separators & and = inside a value
  // are encoded too, or they would split the note into further fields.
  const std::string encoded =
      "email=zo%C3%AB%2B1%40mail.example&type=Pay+Pal&value=5&note=a%26b%3Dc%2Fd";
  channel_->Post("status/200", form());
  Settle();
  auto request = peer_.LastRequest();
  EXPECT_EQ(request.body, encoded);
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");

  channel_->Put("status/200", form());
  Settle();
  request = peer_.LastRequest();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.body, encoded);
  // PUT sends the same bytes as POST but must not label them as a form; only the header differs.
  EXPECT_NE(request.Header("Content-Type"), "application/x-www-form-urlencoded");

  channel_->Get("status/200");
  channel_->Delete("status/200");
  Settle();
  // The list also holds the POST and PUT from above, which do have bodies, hence the filter.
  for (const auto& r : peer_.Requests()) {
    if (r.method == "GET" || r.method == "DELETE") {
      EXPECT_TRUE(r.body.empty()) << r.method;
    }
  }
}

TEST_F(ServerCommunicationTest, Address_IsTheBaseFollowedByThePathUnchanged) {
  // The base address ends in a slash and the path begins with one. The two are joined as they are,
  // so the peer must answer under the double slash.
  peer_.Answer("POST", "/api//actions", 200, "{}");
  channel_->Post("/actions", Form({{"action", "earn_gold_mass_start"}}));
  Settle();
  EXPECT_EQ(peer_.LastRequest().path, "/api//actions");
  EXPECT_TRUE(Logged("ServerRequest:" + peer_.ReleaseUrl() + "/actions"));
}

TEST_F(ServerCommunicationTest, Offline_GetPutDeleteAreDroppedAtOnceAsFailuresOfCodeZero) {
  Reachability::Force(NetworkReachability::NotReachable);
  engine::Log::ClearCaptured();
  channel_->Get("status/200");
  channel_->Put("status/200", Form({{"a", "1"}}));
  channel_->Delete("status/200");
  // No frame has run since the calls, so the three requests gave up at once and did not start to
  // wait as a POST does.
  EXPECT_EQ(channel_->RunningRoutineCount(), 0u);
  // Each waiter hears at once that no answer will come.
  ASSERT_EQ(outcomes_.size(), 3u);
  for (const auto& outcome : outcomes_) {
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.text, ServerCommunicationController::DroppedRequestError);
  }
  Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  // Time passes with the network back, to show that the dropped requests are not kept and sent
  // later.
  Eng().Advance(1);
  EXPECT_EQ(peer_.RequestCount(), 0u);
  EXPECT_EQ(outcomes_.size(), 3u);
  // The dropped GET skips the answer check. This differs from a request that was sent and failed
  // on the network, where the empty answer is still checked.
  EXPECT_TRUE(channel_->checks.empty());
}

TEST_F(ServerCommunicationTest, Offline_PostIsSentWhenTheNetworkReturnsWithinTenSeconds) {
  Reachability::Force(NetworkReachability::NotReachable);
  channel_->Post("status/200", Form({{"type", "x"}}));
  // Just inside the ten-second limit, so the POST must still be waiting and nothing may have been
  // sent.
  Eng().Advance(9.5);
  EXPECT_EQ(peer_.RequestCount(), 0u);
  Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  Eng().Advance(0.2);  // the waiting POST sees the network at its next 0.1 s step
  Settle();
  ASSERT_EQ(peer_.RequestCount(), 1u);
  EXPECT_EQ(peer_.LastRequest().method, "POST");
  // The form has to survive the wait unchanged, as the body is sent long after the caller handed
  // it over.
  EXPECT_EQ(peer_.LastRequest().body, "type=x");
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_TRUE(outcomes_[0].success);
}

TEST_F(ServerCommunicationTest, Offline_PostStillOfflineAfterTenSecondsIsDroppedAsAFailure) {
  Reachability::Force(NetworkReachability::NotReachable);
  channel_->Post("status/200", Form({{"type", "x"}}));
  // The two steps enclose the limit: at 9.8 seconds the POST still waits, at 10.2 it has given up.
  // The margin leaves room for the 0.1 second steps in which it looks for the network.
  Eng().Advance(9.8);
  EXPECT_TRUE(outcomes_.empty()) << "still waiting for the network";
  Eng().Advance(0.4);
  EXPECT_EQ(channel_->RunningRoutineCount(), 0u);
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_FALSE(outcomes_[0].success);
  EXPECT_EQ(outcomes_[0].code, 0);
  Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  // A network that returns after the limit must not revive the POST or report a second outcome.
  Eng().Advance(1);
  EXPECT_EQ(peer_.RequestCount(), 0u);
  EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(ServerCommunicationTest, Offline_ADroppedBlockingRequestSwitchesTheSpinnerOff) {
  auto& spinnerObject = SceneRef().CreateGameObject("Spinner");
  auto& spinner = spinnerObject.AddComponent<UIWaitingSpinner>();
  // The spinner switches this child object, so its active state tells whether the spinner is
  // showing.
  auto& background = spinnerObject.CreateChild("Background");
  spinner.background = &background;
  Reachability::Force(NetworkReachability::NotReachable);

  struct Case {
    const char* what;
    std::function<void()> send;
    // Game seconds to pass before the drop is expected; 0 for the methods that give up at once.
    double wait;
    bool spinnerAfter;
  };
  // Whether the spinner goes off depends on the request type and not on the method: DynamicBanner,
  // DeleteUser and QuizResult release it, Activities and RestoreEnergyWithCoins leave it alone. A
  // type that shows the spinner but does not release it on a drop would leave the screen blocked.
  const Case cases[] = {
      {"banner GET", [&] { channel_->Get("status/200", RequestType::DynamicBanner); }, 0, false},
      {"account deletion", [&] { channel_->Delete("status/200", RequestType::DeleteUser); }, 0,
       false},
      {"quiz result POST after its wait",
       [&] { channel_->Post("status/200", Form({}), RequestType::QuizResult); }, 10.2, false},
      {"activities GET holds no spinner",
       [&] { channel_->Get("status/200", RequestType::Activities); }, 0, true},
      {"energy PUT holds no spinner",
       [&] { channel_->Put("status/200", Form({}), RequestType::RestoreEnergyWithCoins); }, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Switched on before each case, since the case before may have switched it off.
    spinner.SetActive(true);
    c.send();
    if (c.wait > 0) {
      // The 10.2 seconds are split in two: after 5.1 the POST must still hold the spinner, and
      // after the second half the limit has passed.
      Eng().Advance(c.wait / 2);
      EXPECT_TRUE(background.ActiveSelf()) << "still waiting for the network";
      Eng().Advance(c.wait / 2);
    }
    EXPECT_EQ(background.ActiveSelf(), c.spinnerAfter);
  }
  EXPECT_EQ(peer_.RequestCount(), 0u);
  // One outcome per case, so releasing the spinner does not replace the failure event; both
  // happen.
  EXPECT_EQ(outcomes_.size(), std::size(cases));
}

TEST_F(ServerCommunicationTest, Concurrency_OutcomesArriveInCompletionOrderToEverySubscriber) {
  // A second subscriber to the same event, which must hear both outcomes in the same order as the
  // fixture's list.
  std::vector<RequestType> second;
  auto late = ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [&](RequestType type, const std::string&) { second.push_back(type); });
  // The peer holds back the answer to the request that is sent first, so the one sent second has
  // to finish before it.
  auto gate = peer_.Hold("GET", "/api/slow");
  channel_->Get("slow", RequestType::Activities);
  channel_->Get("status/200", RequestType::FinishedOffers);
  // The short pause only lets the peer's thread answer; nothing here measures time.
  for (int i = 0; i < 20000 && outcomes_.empty(); ++i) {
    // Answers and frames are driven by hand until the first outcome is there. The number of rounds
    // is limited, so a missing answer fails the checks below and does not hang the test.
    platform::WebRequest::PollAll();
    Eng().StepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // Opened only after the faster request was given its time; opening it earlier would leave the
  // order to chance.
  gate->Open();
  Settle();
  ASSERT_EQ(outcomes_.size(), 2u);
  // Sent second, reported first: the channel neither queues its requests nor puts the outcomes
  // back into sending order.
  EXPECT_EQ(outcomes_[0].type, RequestType::FinishedOffers);
  EXPECT_EQ(outcomes_[1].type, RequestType::Activities);
  EXPECT_EQ(second,
            (std::vector<RequestType>{RequestType::FinishedOffers, RequestType::Activities}));
}

}  // namespace
