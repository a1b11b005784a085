// Starts the devserver in-process on a free loopback port, over a temporary data folder and a
// small shared-data folder of its own, with a clock the test steps; talks to it with
// httplib::Client.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "devserver/DevServer.h"

namespace devserver_test {

namespace fs = std::filesystem;
using nlohmann::json;

struct Reply {
  int Code = 0;
  std::string Body;
  json Json;  // discarded when the body is not JSON
};

// A registered player: id and the "auth-key" header value.
struct Player {
  int64_t Id = 0;
  std::string AuthKey;
};

class DevServerFixture : public ::testing::Test {
 protected:
  // 2023-11-14 12:00:00 UTC: a test may step hours without changing the date.
  static constexpr int64_t kStartTime = 1699963200;

  void SetUp() override {
    char pattern[] = "/tmp/devserver-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dataDir_ = root_ / "data";
    sharedDir_ = root_ / "shared";
    fs::create_directories(sharedDir_ / "content");
    fs::create_directories(sharedDir_ / "legal");
    fs::create_directories(sharedDir_ / "devserver" / "banners");
    WriteShared("content/content.json", R"({"en": {"categories": {
        "animals": {"name": "Animals", "price": "0"},
        "cars": {"name": "Cars", "price": "100"},
        "gems": {"name": "Gems", "price": 5, "currency": "diamonds"}},
      "questions": {"animals": {"q1": {"question": "?"}}}}})");
    WriteShared("devserver/banners.json", R"({"topBanner": [
        {"id": 1, "slot": 1, "action": 3, "file": "top.png"}],
      "actionBanner": [{"id": 2, "slot": 1, "action": 20, "file": "action.png"}]})");
    WriteShared("devserver/banners/top.png", "\x89PNG top");
    WriteShared("devserver/banners/action.png", "\x89PNG action");
    WriteShared("legal/privacy_en.txt", "<b>Privacy</b>\nText.\n<b>Second</b>\nMore.\n");
    WriteShared("legal/terms_de.txt", "<b>Bedingungen</b>\nText.\n");
  }

  void TearDown() override {
    StopServer();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteShared(const std::string& relative, const std::string& text) {
    fs::path path = sharedDir_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Binds first, then listens on a thread, and waits (with a limit) until it serves.
  void StartServer() {
    devserver::DevServer::Options options;
    options.DataDir = dataDir_;
    options.SharedDataDir = sharedDir_;
    options.Clock = [this] { return now_.load(); };
    options.Log = &log_;
    options.FeedKey = feedKey_;
    options.ConverterRunSeconds = converterRunSeconds_;
    server_ = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server_->Bind(0)) << server_->LastError();
    ASSERT_GT(server_->Port(), 0);
    thread_ = std::thread([this] { server_->Listen(); });
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->IsRunning() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(server_->IsRunning());
  }

  void StopServer() {
    if (!server_) return;
    server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
  }

  void RestartServer() {
    StopServer();
    StartServer();
  }

  void AdvanceClock(int64_t seconds) { now_ += seconds; }

  Reply Send(const std::string& method, const std::string& path, const std::string& form = {},
             const std::string& authKey = {}) {
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    httplib::Headers headers;
    if (!authKey.empty()) headers.emplace("auth-key", authKey);
    auto send = [&]() {
      if (method == "GET") return client.Get(path.c_str(), headers);
      if (method == "POST") {
        return client.Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
      }
      // The app sends PUT bodies raw, without a form content type.
      if (method == "PUT") return client.Put(path.c_str(), headers, form, "");
      return client.Delete(path.c_str(), headers);
    };
    httplib::Result result = send();
    Reply reply;
    if (!result) {
      ADD_FAILURE() << method << " " << path << " got no answer";
      return reply;
    }
    reply.Code = result->status;
    reply.Body = result->body;
    reply.Json = json::parse(result->body, nullptr, false);
    return reply;
  }

  Reply Api(const std::string& method, const std::string& path, const Player& player,
            const std::string& form = {}) {
    return Send(method, "/api/" + path, form, player.AuthKey);
  }

  Player Register(const std::string& password = "s3cret-pass") {
    Reply reply = Send("POST", "/api/users", "password=" + password);
    EXPECT_EQ(reply.Code, 200) << reply.Body;
    Player player;
    if (reply.Json.is_object()) player.Id = reply.Json["data"]["user"]["id"].get<int64_t>();
    player.AuthKey = "auth-" + std::to_string(player.Id) + "-" + password;
    return player;
  }

  // The user block of a fresh "quiz/categories" answer.
  json User(const Player& player) {
    Reply reply = Api("GET", "quiz/categories", player);
    EXPECT_EQ(reply.Code, 200) << reply.Body;
    return reply.Json.is_object() ? reply.Json["data"]["user"] : json();
  }

  Reply AddTransaction(const Player& player, const std::string& fields) {
    return Send("POST", "/test/transactions",
                "user_id=" + std::to_string(player.Id) + "&" + fields);
  }

  fs::path root_;
  fs::path dataDir_;
  fs::path sharedDir_;
  std::atomic<int64_t> now_{kStartTime};
  // Signs the partner feed's queries; none unless a test sets one before starting.
  std::string feedKey_;
  // Every converter run's length in seconds when set before starting; the cards' times otherwise.
  int converterRunSeconds_ = 0;
  std::ostringstream log_;
  std::unique_ptr<devserver::DevServer> server_;
  std::thread thread_;
};

}  // namespace devserver_test
