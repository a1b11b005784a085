// Clip search: the request the service gets (parameter order, one "q" value whatever the text
// holds), the random pick that never draws the last result, and the answers that end without a
// callback, each with its log line.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/Balancing.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/Random.h"
#include "platform/WebRequest.h"
#include "quiz/GiphyAPI.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestApp.h"

namespace {

// Drives GiphyAPI against a loopback HTTP server and compares what went over the wire, what the
// callbacks received and what was logged. A test sets the answer with Serve, then Search starts
// coroutines on a holder component and alternates between draining transfers and stepping frames
// until no routine is left. The server handler runs on another thread, so the answer and the
// recorded targets are shared under one mutex. Each callback result is kept as a Found; an empty
// list means the search ended without calling back.
struct Found {
  std::string url;
  int width = 0;
  int height = 0;
};

// One result in the service's answer shape.
nlohmann::json Result(const std::string& mp4, const std::string& width, const std::string& height) {
  // Width and height are strings here, as the parser expects digits in text. The "original" entry
  // carries a different mp4, so reading the wrong rendition shows up as a wrong url.
  return {{"type", "gif"},
          {"images",
           {{"fixed_height", {{"mp4", mp4}, {"width", width}, {"height", height}}},
            {"original", {{"mp4", "https://media.giphy.com/original.mp4"}}}}}};
}

// Each result is recognisable by url and width: clip0 is 200 wide, clip1 is 201, and Answer(50)
// ends with clip49 at 249.
std::string Answer(int results) {
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < results; ++i) {
    data.push_back(Result("https://media1.giphy.com/media/clip" + std::to_string(i) + "/200.mp4",
                          std::to_string(200 + i), "113"));
  }
  return nlohmann::json{{"data", data}, {"meta", {{"status", 200}}}}.dump();
}

class GiphySearchTest : public testing_support::EngineTest {
 protected:
  // An empty component whose only job is to own the search coroutines, so their number can be
  // watched.
  struct Holder : engine::Component {};

  void SetUp() override {
    server_.Get("/v1/gifs/search", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      // The raw target is kept because the parsed parameters are already decoded and no longer
      // show the escaping or the order.
      targets_.push_back(req.target);
      res.status = status_;
      res.set_content(body_, "application/json");
      // Searches run side by side; a kept-alive connection would hold a server thread.
      res.set_header("Connection", "close");
    });
    ASSERT_TRUE(server_.Start());
    // The base address is read after Start, once the server is listening.
    platform::AppSettings::Set("giphyApiUrl", server_.BaseUrl() + "/");
    // This key goes out while the scene has no Balancing component; with one, its GiphyKey is
    // expected instead.
    platform::AppSettings::Set("giphyKey", "K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3");
    holder_ = &SceneRef().CreateGameObject("Holder").AddComponent<Holder>();
  }

  // Status and body change under one lock, so a request never gets the status of one answer with
  // the body of another.
  void Serve(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }

  std::vector<std::string> Targets() {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

  // Runs `times` searches side by side to their end and returns what the callbacks were handed.
  std::vector<Found> Search(const std::string& query, int variations, int times = 1) {
    std::vector<Found> calls;
    for (int i = 0; i < times; ++i) {
      holder_->StartCoroutine(GiphyAPI::GetVideoPath(
          query, variations, [&calls](std::string url, int width, int height) {
            calls.push_back({url, width, height});
          }));
    }
    // Each round lets the open transfers finish, then gives the routines one frame to take the
    // answer. The limit of 100 rounds turns a stuck search into a failed check instead of a hang.
    for (int i = 0; i < 100 && holder_->RunningRoutineCount() > 0; ++i) {
      EXPECT_TRUE(DrainTransfers());
      Eng().StepFrames(1);
    }
    // No routine may outlive this function, because the callbacks hold a reference to the local
    // list.
    EXPECT_EQ(holder_->RunningRoutineCount(), 0u);
    return calls;
  }

  // Lets the loopback peer answer without stepping the test clock.
  static bool DrainTransfers() {
    // 20000 polls with a pause of at least 100 microseconds make a limit of two seconds or more of
    // real time before giving up.
    for (int i = 0; i < 20000; ++i) {
      platform::WebRequest::PollAll();
      if (platform::WebRequest::ActiveCount() == 0) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }

  // The whole line and its level must match, and anything captured since the last clear counts.
  static bool Logged(engine::LogLevel level, const std::string& text) {
    for (const auto& line : engine::Log::Captured()) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }

  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> targets_;
  int status_ = 200;
  std::string body_ = Answer(1);
  Holder* holder_ = nullptr;
};

// An unescaped "&" in "cats & dogs" would end the q value early and add a fourth parameter, which
// the count and size checks catch. Spaces become "+", "ü" becomes its two UTF-8 bytes, and an
// empty text still sends "q=".
TEST_F(GiphySearchTest, QueryGoesOutAsKeyTextAndLimitInThatOrderWithTheTextAsOneValue) {
  struct Case {
    std::string query;
    std::string encoded;
  };
  const Case cases[] = {
      {"cats & dogs", "cats+%26+dogs"},
      {"great success win", "great+success+win"},
      {"a=b+c?d#e/f", "a%3Db%2Bc%3Fd%23e%2Ff"},
      {"Zürich", "Z%C3%BCrich"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    // This clears the server's own request list but not the recorded targets, so the target check
    // below looks at the last one.
    server_.ClearRequests();
    Search(c.query, 5);
    ASSERT_EQ(server_.RequestCount(), 1u);
    const auto request = server_.LastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.params.count("q"), 1u);
    EXPECT_EQ(request.params.find("q")->second, c.query);
    EXPECT_EQ(request.params.size(), 3u);
    EXPECT_EQ(Targets().back(), "/v1/gifs/search?api_key=K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3&q=" +
                                    c.encoded + "&limit=5");
  }
}

TEST_F(GiphySearchTest, KeyIsTheTuningValueOnceTheTuningRecordIsUp) {
  auto& balancing =
      SceneRef().CreateGameObject("Balancing").AddComponent<com::ondrel::Velmora::Balancing>();
  balancing.GiphyKey = "TuningKeyTuningKeyTuningKey12345";
  Search("win", 50);
  ASSERT_EQ(server_.RequestCount(), 1u);
  EXPECT_EQ(server_.LastRequest().params.find("api_key")->second,
            "TuningKeyTuningKeyTuningKey12345");
  EXPECT_EQ(server_.LastRequest().params.find("limit")->second, "50");
}

TEST(GiphyPickTest, EveryResultButTheLastIsDrawn) {
  platform::Random::InitState(20240611);
  std::set<int> drawn;
  // With 49 possible values, 2000 draws give each about 41 chances, so a missing index points to a
  // wrong range; the fixed seed keeps the run repeatable.
  for (int i = 0; i < 2000; ++i) drawn.insert(GiphyAPI::PickResultIndex(50));
  EXPECT_EQ(drawn.size(), 49u);
  EXPECT_EQ(*drawn.begin(), 0);
  EXPECT_EQ(*drawn.rbegin(), 48);
  // A single result is the exception: leaving out the last would leave nothing to pick.
  EXPECT_EQ(GiphyAPI::PickResultIndex(1), 0);
}

TEST_F(GiphySearchTest, FiftyResultsNeverPlayTheLast) {
  Serve(200, Answer(50));
  platform::Random::InitState(20240611);
  // Ten searches run side by side, and each must still deliver exactly one callback.
  const auto calls = Search("great success win", 50, 10);
  ASSERT_EQ(calls.size(), 10u);
  for (const auto& call : calls) EXPECT_NE(call.url, "https://media1.giphy.com/media/clip49/200.mp4");
}

TEST_F(GiphySearchTest, OneResultIsPlayedWithItsSizeReadFromDigits) {
  Serve(200, Answer(1));
  // The seed must not matter when there is only one result to choose.
  for (int seed : {1, 2, 3}) {
    platform::Random::InitState(seed);
    const auto calls = Search("quiz", 5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].url, "https://media1.giphy.com/media/clip0/200.mp4");
    EXPECT_EQ(calls[0].width, 200);
    EXPECT_EQ(calls[0].height, 113);
  }
}

// An empty result list is a valid answer and logs no parse error, while a missing or mistyped
// field logs the same error as broken JSON. Every case answers with status 200, so the body alone
// decides the outcome.
TEST_F(GiphySearchTest, UnusableAnswersEndWithoutCallbackAndSayWhy) {
  const std::string parseError = "JSON parse error: Invalid value.";
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool parseErrorLogged;
  };
  const Case cases[] = {
      {"empty data", 200, R"({"data": [], "meta": {"status": 200}})", false},
      {"malformed JSON", 200, R"({"data": [{"images": )", true},
      {"not JSON at all", 200, "<html>busy</html>", true},
      {"no data", 200, R"({"meta": {"status": 200}})", true},
      {"data not a list", 200, R"({"data": {"images": {}}})", true},
      {"no images", 200, R"({"data": [{"type": "gif"}]})", true},
      {"no mp4", 200,
       R"({"data": [{"images": {"fixed_height": {"width": "200", "height": "113"}}}]})", true},
      {"width not a number", 200,
       nlohmann::json{{"data", {Result("https://x/1.mp4", "wide", "113")}}}.dump(), true},
      {"height with a unit", 200,
       nlohmann::json{{"data", {Result("https://x/1.mp4", "200", "113px")}}}.dump(), true},
      {"size as a JSON number", 200,
       R"({"data": [{"images": {"fixed_height": {"mp4": "https://x/1.mp4", "width": 200, "height": 113}}}]})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the error of an earlier case would satisfy the check of a later one.
    engine::Log::ClearCaptured();
    Serve(c.status, c.body);
    EXPECT_TRUE(Search("quiz", 5).empty());
    EXPECT_EQ(Logged(engine::LogLevel::Error, parseError), c.parseErrorLogged);
  }
}

TEST_F(GiphySearchTest, HttpAndNetworkErrorsWriteTheRequestErrorToTheDebugLog) {
  // The body holds three usable results, so the missing callback shows that the status is judged
  // before the content.
  Serve(500, Answer(3));
  EXPECT_TRUE(Search("quiz", 5).empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "HTTP/1.1 500 Internal Server Error"));

  Serve(403, R"({"message": "Invalid authentication credentials"})");
  EXPECT_TRUE(Search("quiz", 5).empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "HTTP/1.1 403 Forbidden"));

  // Starting and then stopping a second server yields an address where nothing listens any more,
  // so the connection itself fails.
  testing_support::LoopbackServer closed;
  ASSERT_TRUE(closed.Start());
  platform::AppSettings::Set("giphyApiUrl", closed.BaseUrl() + "/");
  closed.Stop();
  engine::Log::ClearCaptured();
  EXPECT_TRUE(Search("quiz", 5).empty());
  ASSERT_FALSE(engine::Log::Captured().empty());
  // The wording of a connection failure is left open; only the level and a non-empty text are
  // required.
  EXPECT_EQ(engine::Log::Captured().back().level, engine::LogLevel::Debug);
  EXPECT_FALSE(engine::Log::Captured().back().text.empty());
  EXPECT_FALSE(engine::Log::Contains("JSON parse error: Invalid value."));
}

}  // namespace
