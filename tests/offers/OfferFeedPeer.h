// Both partner offer feeds and the address echo as one loopback peer, with the fixture the feed
// tests share: the game's identity, the feed settings pointed at the peer and a wait that lets
// the peer answer while the test clock stands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestApp.h"

namespace feed_test {

inline constexpr const char* kFeedKey = "0123456789abcdef0123456789abcdef01234567";
inline constexpr const char* kPlacementKey = "00112233445566778899aabbccddeeff";

struct PeerAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

class OfferFeedPeer {
 public:
  // Answers for the n-th request (from 0) to one of the routes; the last answer repeats.
  using Script = std::function<PeerAnswer(int n, const httplib::Request& req)>;

  OfferFeedPeer() {
    server_.Get("/fyber/feed/v1/offers.json", Handler(&mainFeed_, &mainCount_));
    server_.Get(R"(/ayet/offers/live/get/([^/]+))", Handler(&secondFeed_, &secondCount_));
    server_.Get("/ip", Handler(&echo_, &echoCount_));
  }
  bool Start() { return server_.Start(); }

  void MainFeed(Script script) { Set(mainFeed_, std::move(script)); }
  void SecondFeed(Script script) { Set(secondFeed_, std::move(script)); }
  void Echo(Script script) { Set(echo_, std::move(script)); }

  testing_support::LoopbackServer& Server() { return server_; }
  std::string Base() const { return server_.BaseUrl(); }
  // Request targets (path and raw query) in arrival order.
  std::vector<std::string> Targets() {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

 private:
  httplib::Server::Handler Handler(Script* script, int* count) {
    return [this, script, count](const httplib::Request& req, httplib::Response& res) {
      Script current;
      int n = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(req.target);
        current = *script;
        n = (*count)++;
      }
      const PeerAnswer answer = current ? current(n, req) : PeerAnswer{404, "{}"};
      res.status = answer.status;
      res.set_content(answer.body, answer.contentType);
      res.set_header("Connection", "close");
    };
  }
  void Set(Script& target, Script script) {
    std::lock_guard<std::mutex> lock(mutex_);
    target = std::move(script);
  }

  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  Script mainFeed_, secondFeed_, echo_;
  int mainCount_ = 0, secondCount_ = 0, echoCount_ = 0;
  std::vector<std::string> targets_;
};

// A page of the main feed with those offers.
inline std::string MainPage(int pages, const nlohmann::json& offers,
                            const nlohmann::json& information = nlohmann::json::object()) {
  return nlohmann::json{{"code", "OK"}, {"pages", pages}, {"information", information}, {"offers", offers}}
      .dump();
}

// One main-feed offer that passes every filter unless the test changes it.
inline nlohmann::json MainOffer(const std::string& title, int64_t id, int payout = 100) {
  return {{"title", title},
          {"offer_id", id},
          {"payout", payout},
          {"teaser", "Reach level 5."},
          {"link", "https://click.example/" + std::to_string(id)},
          {"thumbnail", {{"hires", "https://icons.example/" + std::to_string(id) + ".png"}}},
          {"offer_types", nlohmann::json::array({{{"offer_type_id", 112}}, {{"offer_type_id", 101}}})}};
}

// One second-feed offer that passes every test unless the test changes it.
inline nlohmann::json SecondOffer(const std::string& title, int64_t id, double payoutUsd = 0.5) {
  return {{"id", id},
          {"name", title},
          {"payout_usd", payoutUsd},
          {"conversion_instructions", "Win a race."},
          {"tracking_link", "https://track.example/c?o=" + std::to_string(id)},
          {"icon", "https://icons.example/a" + std::to_string(id) + ".png"}};
}

class OfferFeedTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer_.Start());
    platform::AppSettings::Set("fyberFeedUrl", peer_.Base() + "/fyber");
    platform::AppSettings::Set("fyberApiKey", kFeedKey);
    platform::AppSettings::Set("fyberAppId", "123456");
    platform::AppSettings::Set("ayetFeedUrl", peer_.Base() + "/ayet");
    platform::AppSettings::Set("ayetPlacementKey", kPlacementKey);
    platform::AppSettings::Set("publicIpEchoUrl", peer_.Base() + "/ip");
    root_ = &SceneRef().CreateGameObject("Controllers");
    state_ = &root_->AddComponent<com::ondrel::Velmora::GameState>();
    // The identity's own device-id look-up answers on a later frame; the test's id comes after.
    Eng().StepFrames(5);
    state_->DeviceId = "dev-1";
  }

  // Lets the peer answer every running request, then steps frames so the routines that wait
  // on them (some every 0.1 s) see the answers; repeated while requests follow requests.
  void Settle() {
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(DrainTransfers());
      Eng().Advance(0.25);
      if (platform::WebRequest::ActiveCount() == 0) {
        Eng().Advance(0.25);
        if (platform::WebRequest::ActiveCount() == 0) return;
      }
    }
  }
  static bool DrainTransfers() {
    for (int i = 0; i < 300000; ++i) {
      platform::WebRequest::PollAll();
      if (platform::WebRequest::ActiveCount() == 0) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }
  static bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Captured())
      if (line.text == text) return true;
    return false;
  }
  static bool LogMentions(const std::string& text) {
    for (const auto& line : engine::Log::Captured())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  OfferFeedPeer peer_;
  engine::GameObject* root_ = nullptr;
  com::ondrel::Velmora::GameState* state_ = nullptr;
};

}  // namespace feed_test
