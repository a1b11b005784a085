// The request channel under a backend that misbehaves: a write (or the finished-offer list)
// whose connection dies after the server ran its handler is booked once and reaches its caller
// as failed with code 0, as does a request that stalls; an answer that is no envelope is a
// failure that no reader sees; a redirect is not followed.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "platform/WWWForm.h"
#include "platform/WebRequest.h"
#include "server/QuizServerCommunicationController.h"
#include "server/RequestTable.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "tests/support/HangUpPeer.h"

namespace {

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Scripts::Server::QuizServerCommunicationController;
using com::ondrel::Velmora::Scripts::Server::RequestMethod;
using com::ondrel::Velmora::Scripts::Server::RequestTable;
using com::ondrel::Velmora::Scripts::Server::RequestType;
using com::ondrel::Velmora::Scripts::Server::ServerCommunicationController;
using com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController;
using testing_support::HangUpPeer;

// Sends any request type with any method.
class AnyChannel : public ServerCommunicationController {
 public:
  // Starts the base class coroutine that fits the method and returns at once; the result arrives
  // later through the two static events. The path is relative to the base address, so "activities"
  // becomes "/api/activities" at the peer. The form goes out with POST and PUT and is dropped for
  // GET and DELETE. RequestMethod::None lands in the default branch and sends nothing.
  void Send(RequestMethod method, std::string path, RequestType type) {
    platform::WWWForm form;
    form.AddField("field", "value");
    switch (method) {
      case RequestMethod::Get:
        StartCoroutine(GetRequest(std::move(path), type));
        break;
      case RequestMethod::Post:
        StartCoroutine(PostRequest(std::move(path), std::move(form), type));
        break;
      case RequestMethod::Put:
        StartCoroutine(PutRequest(std::move(path), std::move(form), type));
        break;
      case RequestMethod::Delete:
        StartCoroutine(DeleteRequest(std::move(path), type));
        break;
      default:
        break;
    }
  }
};

// One raised event, in order of arrival. The success event carries no HTTP code, so its entries
// get a fixed 200 and hold the answer body in text; failed entries hold the reported code and the
// error message.
struct Outcome {
  bool success;
  RequestType type;
  int64_t code;
  std::string text;
};

// Records what the channel reports instead of looking at its return values. The events are static,
// so outcomes_ also receives results of other controllers on the same events, which the quiz test
// below depends on.
class ChannelFaultTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    root_ = &SceneRef().CreateGameObject("Backend");
    balancing_ = &AddBalancing(*root_);
    channel_ = &root_->AddComponent<AnyChannel>();
    subscriptions_ += ServerCommunicationController::OnServerRequestSuccess.Subscribe(
        [this](RequestType type, const std::string& body) {
          outcomes_.push_back({true, type, 200, body});
        });
    subscriptions_ += ServerCommunicationController::OnServerRequestFailed.Subscribe(
        [this](RequestType type, int64_t code, const std::string& error) {
          outcomes_.push_back({false, type, code, error});
        });
  }
  // Sets the release and the debug address alike, so requests reach the same server whichever of
  // the two is chosen. Call it before the first Send of a test; SetUp has pointed both at peer_
  // until then.
  void PointAt(const std::string& base) {
    balancing_->BackendServerUrl = base;
    balancing_->DevBackendServerUrl = base;
  }

  engine::GameObject* root_ = nullptr;
  com::ondrel::Velmora::Balancing* balancing_ = nullptr;
  AnyChannel* channel_ = nullptr;
  std::vector<Outcome> outcomes_;
  // Declared after outcomes_ and therefore destroyed before it, because the handlers held here
  // write into that vector.
  engine::Subscriptions subscriptions_;
};

TEST_F(ChannelFaultTest, QuizFinishWhoseConnectionDiesAfterTheBookingIsBookedOnceAndFails) {
  int bookings = 0;
  // The server's handler and the test body both touch the counter, so both take this lock.
  std::mutex mutex;
  // Returning text answers the request, while nullopt drops the connection without a reply. GET
  // requests get a good envelope so that the warm-up request in the loop succeeds and only the
  // write is lost.
  HangUpPeer backend([&](const HangUpPeer::Request& r) -> std::optional<std::string> {
    if (r.method == "GET") return HangUpPeer::Answer(200, R"({"status": 1, "data": {}})");
    std::lock_guard<std::mutex> lock(mutex);
    ++bookings;  // the handler ran; then the connection is lost
    return std::nullopt;
  });
  PointAt(backend.Url("/api/"));
  auto& quiz = root_->AddComponent<QuizServerCommunicationController>();

  // Repeating the pair of requests checks the write on later rounds too. The total must equal the
  // round number: after round 2 it is 2, and a single silent resend would already make it 3.
  for (int send = 1; send <= 3; ++send) {
    SCOPED_TRACE(send);
    // An answered request leaves a kept-alive connection that the write could reuse.
    channel_->Send(RequestMethod::Get, "activities", RequestType::Activities);
    Settle();
    // Drops the warm-up's success, so that the size check further down counts the quiz result
    // alone.
    outcomes_.clear();
    quiz.SendQuizResult("science", 8, 10, false,
                        com::ondrel::Velmora::Scripts::Server::QuizType::Category);
    Settle();
    {
      std::lock_guard<std::mutex> lock(mutex);
      EXPECT_EQ(bookings, send);
    }
    // Counts what reached the server, next to the handler's own counter, so a resend would show in
    // both places.
    EXPECT_EQ(backend.Count("POST /api/quiz/finishes"), send);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_EQ(outcomes_[0].type, RequestType::QuizResult);
    // No status line came back, so there is no HTTP code to report and 0 stands for that.
    EXPECT_EQ(outcomes_[0].code, 0);
  }
}

// The finished-offer list marks what it lists delivered: a list whose connection dies after the
// server made it is asked for once, and the caller hears of the failure.
TEST_F(ChannelFaultTest, FinishedOfferListWhoseConnectionDiesIsSentOnceAndFails) {
  // Both requests here are GETs, so the handler tells them apart by path, not by method as the
  // quiz test does.
  HangUpPeer backend([](const HangUpPeer::Request& r) -> std::optional<std::string> {
    if (r.path == "/api/activities") return HangUpPeer::Answer(200, R"({"status": 1, "data": {}})");
    return std::nullopt;  // the list was made, then the connection is lost
  });
  PointAt(backend.Url("/api/"));
  for (int send = 1; send <= 3; ++send) {
    SCOPED_TRACE(send);
    // An answered request leaves a kept-alive connection that the list could reuse.
    channel_->Send(RequestMethod::Get, "activities", RequestType::Activities);
    Settle();
    outcomes_.clear();
    channel_->Send(RequestMethod::Get, "offer/list", RequestType::FinishedOffers);
    Settle();
    // A GET is normally considered repeatable, but this one changes state on the server. The count
    // therefore has to stay level with the round number, just as for a write.
    EXPECT_EQ(backend.Count("GET /api/offer/list"), send);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_EQ(outcomes_[0].type, RequestType::FinishedOffers);
    EXPECT_EQ(outcomes_[0].code, 0);
  }
}

// A request that the backend takes and never answers fails with code 0 once nothing has come
// for the stall time-out, whatever its method; until then nobody hears of it.
TEST_F(ChannelFaultTest, AStalledRequestFailsWithCodeZeroAfterTheStallTimeOut) {
  // One row per HTTP method. The path is kept without the "/api/" prefix because Send wants it
  // relative, whereas Hold needs the full path and gets the prefix added.
  const struct {
    RequestMethod method;
    const char* name;
    const char* path;
    RequestType type;
  } cases[] = {
      {RequestMethod::Get, "GET", "activities", RequestType::Activities},
      {RequestMethod::Post, "POST", "payouts/requests", RequestType::PayoutRequest},
      {RequestMethod::Put, "PUT", "user/energy", RequestType::RestoreEnergyWithCoins},
      {RequestMethod::Delete, "DELETE", "user", RequestType::DeleteUser},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The peer's handler blocks on this gate before it writes anything, so the client has a sent
    // request and no byte of an answer.
    auto gate = peer_.Hold(c.name, std::string("/api/") + c.path);
    outcomes_.clear();
    channel_->Send(c.method, c.path, c.type);
    // Brings the clock to one second before the time-out. The next step of 1.5 s ends half a
    // second past it, which leaves room for the 0.1 s polling interval to notice the stall.
    Eng().Advance(ServerCommunicationController::StallTimeoutSeconds - 1);
    EXPECT_TRUE(outcomes_.empty()) << "still waiting";
    Eng().Advance(1.5);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_EQ(outcomes_[0].type, c.type);
    EXPECT_EQ(outcomes_[0].code, 0);
    EXPECT_EQ(outcomes_[0].text, "Transfer stalled");
    // Lets the handler still blocked on this request finish before the next method is tried.
    gate->Open();
  }
}

TEST_F(ChannelFaultTest, AnAnswerThatIsNoEnvelopeIsAFailureForEveryRequestType) {
  // Ways to miss the envelope: no JSON, empty, an array, null, a status that is a string, no
  // status, and text cut off midway. Two of them hold readable user data, which must not rescue
  // them. All are sent with HTTP 200, so the body alone causes the failure.
  const char* const garbage[] = {
      "not json", "", "[1, 2]", "null", R"({"status": "1", "data": {"user": {"coins": 0}}})",
      R"({"data": {"user": {"coins": 0, "gold": 0, "energy": 0}, "categories": []}})",
      "{\"status\": 1, \"data\": {",
  };
  for (const char* body : garbage) {
    SCOPED_TRACE(body);
    for (const auto& definition : RequestTable::All()) {
      // Send would start nothing for such an entry, and the check for exactly one outcome would
      // fail.
      if (definition.Method == RequestMethod::None) continue;
      const std::string path = RequestTable::Path(definition.Type, "7");
      const std::string method(RequestTable::MethodName(definition.Method));
      SCOPED_TRACE(path);
      peer_.Answer(method, "/api/" + path, 200, body);
      outcomes_.clear();
      // Without this, the log line written for an earlier body could satisfy the check at the end
      // of the loop.
      engine::Log::ClearCaptured();
      channel_->Send(definition.Method, path, definition.Type);
      Settle();
      ASSERT_EQ(outcomes_.size(), 1u);
      EXPECT_EQ(outcomes_[0].type, definition.Type);
      if (definition.Method == RequestMethod::Delete) {
        // A DELETE's answer body is not read: its code says it all.
        EXPECT_TRUE(outcomes_[0].success);
        continue;
      }
      EXPECT_FALSE(outcomes_[0].success);
      // The server did answer 200, but the channel reports 0, so callers cannot mistake a
      // malformed answer for an HTTP result.
      EXPECT_EQ(outcomes_[0].code, 0);
      EXPECT_EQ(outcomes_[0].text, "Malformed answer");
      EXPECT_TRUE(LoggedStartingWith("ServerRequest | Answer to " +
                                     CustomEnum::RequestTypeName(
                                         definition.Type) +
                                     " is no well-formed envelope"));
    }
  }
}

// The counterpart to the garbage cases: a numeric status is enough, and the data member may be
// absent.
TEST_F(ChannelFaultTest, AWellFormedEnvelopeStillSucceeds) {
  peer_.Answer("GET", "/api/activities", 200, R"({"status": 1})");
  channel_->Send(RequestMethod::Get, "activities", RequestType::Activities);
  Settle();
  ASSERT_EQ(outcomes_.size(), 1u);
  EXPECT_TRUE(outcomes_[0].success);
}

// The filler alone has the size of the limit and the JSON around it adds 25 bytes, so the body is
// over by exactly those 25.
TEST_F(ChannelFaultTest, AnAnswerPastTheSizeLimitIsAFailedRequestWithALine) {
  // A well-formed envelope, only far too large for anything the backend sends.
  const std::string huge = R"({"status": 1, "data": ")" +
                           std::string(platform::WebRequest::kDefaultMaxResponseBytes, 'x') +
                           R"("})";
  peer_.Answer("GET", "/api/activities", 200, huge);
  peer_.Answer("POST", "/api/quiz/finishes", 200, huge);
  channel_->Send(RequestMethod::Get, "activities", RequestType::Activities);
  Settle();
  channel_->Send(RequestMethod::Post, "quiz/finishes", RequestType::QuizResult);
  Settle();
  // Nothing is cleared between the two requests, so this holds the GET's failure followed by the
  // POST's.
  ASSERT_EQ(outcomes_.size(), 2u);
  for (const Outcome& outcome : outcomes_) {
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.text, "Answer too large");
  }
  EXPECT_TRUE(Logged("WebRequest | Answer larger than " +
                     std::to_string(platform::WebRequest::kDefaultMaxResponseBytes) +
                     " bytes; the request failed"));
}

// The second server would answer 200 with a valid envelope, so following the redirect would show
// up as a success. It is declared first because the backend's handler reads its address and must
// not outlive it.
TEST_F(ChannelFaultTest, ABackendRedirectIsAFailedRequestAndTheAuthKeyStaysHome) {
  int redirected = 0;
  HangUpPeer elsewhere([&](const HangUpPeer::Request&) -> std::optional<std::string> {
    ++redirected;
    return HangUpPeer::Answer(200, R"({"status": 1})");
  });
  HangUpPeer backend([&](const HangUpPeer::Request&) -> std::optional<std::string> {
    return "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.Url("/steal") +
           "\r\nContent-Length: 0\r\n\r\n";
  });
  PointAt(backend.Url("/api/"));
  channel_->Send(RequestMethod::Get, "activities", RequestType::Activities);
  Settle();
  channel_->Send(RequestMethod::Post, "quiz/finishes", RequestType::QuizResult);
  Settle();
  ASSERT_EQ(outcomes_.size(), 2u);
  for (const Outcome& outcome : outcomes_) {
    EXPECT_FALSE(outcome.success);
    // Unlike a lost connection, a redirect did bring a status, so the caller gets 302 and not 0.
    EXPECT_EQ(outcome.code, 302);
  }
  EXPECT_EQ(elsewhere.Count("GET /steal") + elsewhere.Count("POST /steal"), 0);
  // Counts requests to any path, where the line above looks for "/steal" alone. With no request
  // arriving there, no header meant for the backend can have gone along.
  EXPECT_EQ(redirected, 0);
  EXPECT_TRUE(Logged("WebRequest | Redirect (302) not followed; the request failed"));
}

}  // namespace
