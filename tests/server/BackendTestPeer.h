// The backend as the server tests meet it: a loopback HTTP peer under "/api/" that answers each
// method and path with what the test set (200 {"status": 1} otherwise) and records every
// request; plus a fixture with the app's data folder in a temp directory, the network forced
// reachable and a wait for answers that leaves the test clock standing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "core/Balancing.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"

namespace backend_test {

struct PeerAnswer {
  int code = 200;
  std::string body = R"({"status": 1})";
  // When set, the answer waits until the test opens it.
  std::shared_ptr<testing_support::Gate> gate;
};

class BackendPeer {
 public:
  BackendPeer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      const PeerAnswer answer = AnswerFor(req.method, req.path);
      if (answer.gate) answer.gate->Wait();
      res.status = answer.code;
      res.set_content(answer.body, "application/json");
    };
    server_.Get("/api/.*", handler)
        .Post("/api/.*", handler)
        .Put("/api/.*", handler)
        .Delete("/api/.*", handler);
    server_.Get("/dev/.*", handler).Post("/dev/.*", handler);
  }

  bool Start() { return server_.Start(); }
  // The release and debug base addresses; both end in "/" as the built-in ones do.
  std::string ReleaseUrl() const { return server_.Url("/api/"); }
  std::string DebugUrl() const { return server_.Url("/dev/"); }

  // Sets the answer for a method ("GET", "POST", ...) and a full path ("/api/users").
  void Answer(const std::string& method, const std::string& path, int code, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    PeerAnswer& answer = answers_[{method, path}];
    answer.code = code;
    answer.body = std::move(body);
  }

  // Holds the answer of that method and path back until the returned gate is opened.
  std::shared_ptr<testing_support::Gate> Hold(const std::string& method, const std::string& path) {
    auto gate = server_.MakeGate();
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[{method, path}].gate = gate;
    return gate;
  }

  testing_support::LoopbackServer& Server() { return server_; }
  size_t RequestCount() const { return server_.RequestCount(); }
  testing_support::RecordedRequest LastRequest() const { return server_.LastRequest(); }
  std::vector<testing_support::RecordedRequest> Requests() const { return server_.Requests(); }

 private:
  PeerAnswer AnswerFor(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = answers_.find({method, path});
    return it == answers_.end() ? PeerAnswer{} : it->second;
  }

  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, PeerAnswer> answers_;
  // Last, so that it stops serving before the answers its handler reads are gone.
  testing_support::LoopbackServer server_;
};

class BackendTestBase : public testing_support::EngineTest {
 protected:
  BackendTestBase() {
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetDebugBuild(false);
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  ~BackendTestBase() override {
    engine_.reset();
    platform::Reachability::Force(std::nullopt);
    engine::Application::Reset();
  }

  void SetUp() override { ASSERT_TRUE(peer_.Start()); }

  // Adds the tuning record to the object, with its backend addresses pointed at the peer.
  com::ondrel::Velmora::Balancing& AddBalancing(engine::GameObject& root) {
    auto& balancing = root.AddComponent<com::ondrel::Velmora::Balancing>();
    balancing.BackendServerUrl = peer_.ReleaseUrl();
    balancing.DevBackendServerUrl = peer_.DebugUrl();
    return balancing;
  }

  // Lets running transfers finish without stepping a frame; the routines waiting on them
  // resume on the next frames.
  static bool DrainTransfers() {
    for (int i = 0; i < 300000; ++i) {  // up to 30 s on a loaded machine
      platform::WebRequest::PollAll();
      if (platform::WebRequest::ActiveCount() == 0) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }
  // Drains the transfers, then steps frames until every routine polling them has seen the end
  // (a poll waits 0.1 s of game time).
  void Settle() {
    ASSERT_TRUE(DrainTransfers());
    Eng().Advance(0.25);
  }

  static bool Logged(std::string_view text) {
    for (const auto& line : engine::Log::Captured())
      if (line.text == text) return true;
    return false;
  }
  static bool LoggedStartingWith(std::string_view prefix) {
    for (const auto& line : engine::Log::Captured())
      if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
  }

  testing_support::TempFolder folder_{"velmora-backend"};
  std::filesystem::path dir_ = folder_.Path();
  BackendPeer peer_;
};

}  // namespace backend_test
