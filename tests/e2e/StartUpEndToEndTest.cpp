// The game's start-up against the devserver, both run as the built programs: the gates in
// order up to the first screen, a second run on the same data folder, no network, a backend
// that is down at first, and a backend that refuses the purchased categories for a while.
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/E2eSupport.h"

namespace {

using namespace e2e;

// The gate lines of a returning player's start-up, in their order; "Player registered" only on
// the run that registers the install.
std::vector<std::string> GateLines(bool registers) {
  std::vector<std::string> lines = {
      "AppStart-Routine | Internet is connected",
      "AppStart-Routine | Balancing loaded",
      "AppStart-Routine | OneSignal initialized",
      "AppStart-Routine | Facebook initialized",
      "AppStart-Routine | Firebase connected",
      "AppStart-Routine | Quiz Category Genres loaded",
      "AppStart-Routine | Quiz Category loaded",
      "AppStart-Routine | Save Game loaded",
      "AppStart-Routine | Device ID loaded",
  };
  if (registers) lines.push_back("AppStart-Routine | Player registered");
  lines.insert(lines.end(), {
                                "AppStart-Routine | Categories updated",
                                "AppStart-Routine | Finished offers loaded",
                                "AppStart-Routine | Activities loaded",
                                "AppStart-Routine | Banner loaded",
                            });
  return lines;
}

// A loopback port bound but not listening: connections to it are refused until it is released.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);  // not inherited by the game
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { Release(); }
  int Port() const { return port_; }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Stands between the game and the devserver and answers 500 to the first GETs of one path;
// everything else is passed on.
class RefusingProxy {
 public:
  RefusingProxy(int upstreamPort, std::string refusedPath, int refusals)
      : upstreamPort_(upstreamPort), refusedPath_(std::move(refusedPath)), refusalsLeft_(refusals) {}
  ~RefusingProxy() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  bool Start() {
    server_.set_keep_alive_timeout(1);
    auto forward = [this](const httplib::Request& req, httplib::Response& res) { Forward(req, res); };
    server_.Get(".*", forward).Post(".*", forward).Put(".*", forward).Delete(".*", forward);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    return server_.is_running();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Refused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
  }

 private:
  void Forward(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (req.method == "GET" && req.path == refusedPath_ && refusalsLeft_ > 0) {
        --refusalsLeft_;
        ++refused_;
        res.status = 500;
        res.set_content(R"({"status": 9999, "data": {}, "message": {"text": "refused"}})", "application/json");
        return;
      }
    }
    httplib::Headers headers;
    for (const auto& [name, value] : req.headers)
      if (name == "auth-key" || name.rfind("x-jx-", 0) == 0) headers.emplace(name, value);
    const std::string type = req.get_header_value("Content-Type");
    httplib::Client upstream("127.0.0.1", upstreamPort_);
    httplib::Result answer = req.method == "GET"    ? upstream.Get(req.path, headers)
                             : req.method == "POST" ? upstream.Post(req.path, headers, req.body, type)
                             : req.method == "PUT"  ? upstream.Put(req.path, headers, req.body, type)
                                                    : upstream.Delete(req.path, headers);
    if (!answer) {
      res.status = 502;
      return;
    }
    res.status = answer->status;
    res.set_content(answer->body, answer->get_header_value("Content-Type"));
  }

  int upstreamPort_;
  std::string refusedPath_;
  mutable std::mutex mutex_;
  int refusalsLeft_;
  int refused_ = 0;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

class StartUpEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
  void SetUp() override { ASSERT_FALSE(tmp_.Path().empty()); }

  fs::path Data() const { return tmp_.Path() / "game"; }
  fs::path ServerData() const { return tmp_.Path() / "devserver"; }
  fs::path Settings(const nlohmann::json& settings, const std::string& name = "settings.json") {
    const fs::path file = tmp_.Path() / name;
    WriteJson(file, settings);
    return file;
  }
  fs::path SettingsFor(const std::string& base) { return Settings(GameSettings(base, Data())); }

  // Runs the game until start-up has finished, then quits it.
  void RunToFinish(Game& game, const fs::path& settings) {
    ASSERT_TRUE(game.Start(settings, 30));
    ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
    EXPECT_EQ(game.Quit(), 0);
  }

  TempFolder tmp_;
  DevServer server_;
};

TEST_F(StartUpEndToEnd, ReturningPlayer_PassesEveryGateInOrderAndOpensTheHomeScreenOnce) {
  ASSERT_TRUE(server_.Start(ServerData()));
  WriteReturningPlayer(Data());
  Game game;
  RunToFinish(game, SettingsFor(server_.Base()));

  EXPECT_EQ(game.LinesStartingWith("AppStart-Routine | "), GateLines(true)) << game.Output();
  EXPECT_EQ(game.Count(kHomeScreenOpened), 1u) << game.Output();
  EXPECT_EQ(game.Count(kStartUpFinished), 1u);
  EXPECT_FALSE(game.Contains("'Legal'"));
  EXPECT_TRUE(game.Contains("ServerRequest:" + server_.Base() + "/api//banner/active"));
}

TEST_F(StartUpEndToEnd, ReturningPlayer_SecondRunFindsItsAccountAndDoesNotRegisterAgain) {
  ASSERT_TRUE(server_.Start(ServerData()));
  WriteReturningPlayer(Data());
  const fs::path settings = SettingsFor(server_.Base());
  const std::string registration = "ServerRequest:" + server_.Base() + "/api/users";
  Game first;
  RunToFinish(first, settings);
  ASSERT_EQ(first.Count(registration), 1u);

  Game second;
  RunToFinish(second, settings);
  EXPECT_EQ(second.Count(registration), 0u) << second.Output();
  EXPECT_EQ(second.LinesStartingWith("AppStart-Routine | "), GateLines(false)) << second.Output();
  EXPECT_EQ(second.Count(kHomeScreenOpened), 1u);
  // The backend knows the account: its answers carry the user the first run registered.
  EXPECT_TRUE(second.Contains("\"id\":1,")) << second.Output();
}

TEST_F(StartUpEndToEnd, FirstStart_OpensTheLegalScreenAndAsksForNoBanners) {
  ASSERT_TRUE(server_.Start(ServerData()));
  Game game;
  RunToFinish(game, SettingsFor(server_.Base()));

  EXPECT_EQ(game.Count("OpenScreen | 'None' -> 'Legal'"), 1u) << game.Output();
  EXPECT_FALSE(game.Contains(kHomeScreenOpened));
  // The first-run tutorial is not over, so the banner gate passes without a request.
  EXPECT_FALSE(game.Contains("banner/active"));
  EXPECT_EQ(game.Count(kStartUpFinished), 1u);
}

TEST_F(StartUpEndToEnd, ReturningPlayer_OfflineStaysAtTheFirstGateWithTheOfflineDialog) {
  ASSERT_TRUE(server_.Start(ServerData()));
  WriteReturningPlayer(Data());
  nlohmann::json settings = GameSettings(server_.Base(), Data());
  settings["reachability"] = "none";
  Game game;
  // The terminal front end draws the dialog, with its title and no sprite name.
  ASSERT_TRUE(game.Start(Settings(settings), 30, /*play=*/true));
  EXPECT_TRUE(game.ReadUntilContains("-- No connection --")) << game.Output();
  EXPECT_EQ(game.Quit(), 0);

  EXPECT_TRUE(game.LinesStartingWith("AppStart-Routine | ").empty()) << game.Output();
  EXPECT_FALSE(game.Contains("Image_")) << game.Output();
  EXPECT_FALSE(game.Contains(kStartUpFinished));
  EXPECT_FALSE(game.Contains("ServerRequest:"));
}

TEST_F(StartUpEndToEnd, ReturningPlayer_BackendDownAtFirstRegistrationIsRetriedUntilItComesUp) {
  // The backend's port is held by a socket that does not listen, so connections are refused and
  // no other program can take the port; the devserver comes up on it later.
  ClosedPort closed;
  ASSERT_GT(closed.Port(), 0);
  const int port = closed.Port();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  WriteReturningPlayer(Data());

  Game game;
  ASSERT_TRUE(game.Start(SettingsFor(base), 30));
  for (int failure = 0; failure < 2; ++failure)
    ASSERT_TRUE(game.ReadUntilContains("HandleOnPlayerRegisteredFailed")) << game.Output();
  closed.Release();
  ASSERT_TRUE(server_.Start(ServerData(), port));
  ASSERT_TRUE(game.ReadUntilContains(kStartUpFinished)) << game.Output();
  EXPECT_EQ(game.Quit(), 0);

  EXPECT_GE(game.Count("ServerRequest:" + base + "/api/users"), 3u);
  EXPECT_EQ(game.Count("AppStart-Routine | Player registered"), 1u);
  EXPECT_EQ(game.Count(kHomeScreenOpened), 1u) << game.Output();
  EXPECT_EQ(game.Count(kStartUpFinished), 1u);
}

TEST_F(StartUpEndToEnd, ReturningPlayer_PurchasedCategoriesRefusedTheGateRetriesUntilTheBackendRecovers) {
  ASSERT_TRUE(server_.Start(ServerData()));
  RefusingProxy proxy(server_.Port(), "/api/quiz/categories", 2);
  ASSERT_TRUE(proxy.Start());
  WriteReturningPlayer(Data());
  Game game;
  RunToFinish(game, SettingsFor(proxy.Base()));

  EXPECT_EQ(proxy.Refused(), 2);
  EXPECT_EQ(game.Count("ServerRequest:" + proxy.Base() + "/api/quiz/categories"), 3u) << game.Output();
  EXPECT_EQ(game.LinesStartingWith("AppStart-Routine | "), GateLines(true)) << game.Output();
  EXPECT_EQ(game.Count(kHomeScreenOpened), 1u);
}

}  // namespace
