// Web texts: LoadTextFromWeb driven by Run hands its callback the page, the empty text after
// an error, or nothing for an empty address; only web addresses are fetched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "engine/Scene.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using com::ondrel::Velmora::Scripts::Helpers;

class WebTextTest : public startup_test::StartUpTestBase {
 protected:
  struct Holder : engine::Component {};

  void SetUp() override {
    server_.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<b>Title</b>\nBody", "text/plain");
    });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "text/plain");
    });
    server_.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    gate_ = server_.MakeGate();
    server_.Get("/slow", [gate = gate_](const httplib::Request&, httplib::Response& res) {
      gate->Wait();
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server_.Start());
    holder_ = &SceneRef().CreateGameObject("Holder").AddComponent<Holder>();
  }

  // The values the callback was handed for one address.
  std::vector<std::optional<std::string>> Load(const std::string& url) {
    std::vector<std::optional<std::string>> calls;
    std::function<void(std::optional<std::string>)> output =
        [&calls](std::optional<std::string> text) { calls.push_back(std::move(text)); };
    const auto handle = holder_->StartCoroutine(
        Helpers::Run<std::string>(Helpers::LoadTextFromWeb(url), std::move(output)));
    for (int i = 0; i < 100 && holder_->IsRunning(handle); ++i) {
      EXPECT_TRUE(DrainTransfers());
      Eng().StepFrames(1);
    }
    EXPECT_FALSE(holder_->IsRunning(handle));
    return calls;
  }

  testing_support::LoopbackServer server_;
  std::shared_ptr<testing_support::Gate> gate_;
  Holder* holder_ = nullptr;
};

TEST_F(WebTextTest, CallbackGetsThePageTheEmptyTextAfterAnErrorOrNothing) {
  // A port nobody listens on: bound by a stopped server.
  testing_support::LoopbackServer closed;
  ASSERT_TRUE(closed.Start());
  const std::string refused = closed.Url("/page");
  closed.Stop();

  const struct {
    std::string url;
    std::optional<std::string> expected;
  } cases[] = {
      {server_.Url("/page"), std::string("<b>Title</b>\nBody")},
      {server_.Url("/empty"), std::string()},
      {server_.Url("/gone"), std::string()},  // the error body is not handed on
      {refused, std::string()},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto calls = Load(c.url);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], c.expected);
  }
}

TEST_F(WebTextTest, NoWebAddressIsReadAndGivesTheEmptyText) {
  const auto local = dir_ / "secret.txt";
  std::ofstream(local) << "local secret";
  for (const std::string& url : {local.string(), "file://" + local.string()}) {
    SCOPED_TRACE(url);
    const auto calls = Load(url);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::string());
  }
}

TEST_F(WebTextTest, RunWaitsForTheRequestAndCallsBackOnceAtTheEnd) {
  int calls = 0;
  std::function<void(std::optional<std::string>)> output = [&calls](std::optional<std::string>) {
    ++calls;
  };
  const auto handle = holder_->StartCoroutine(
      Helpers::Run<std::string>(Helpers::LoadTextFromWeb(server_.Url("/slow")), std::move(output)));
  Eng().StepFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(holder_->IsRunning(handle));
  gate_->Open();
  ASSERT_TRUE(DrainTransfers());
  Eng().StepFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(holder_->IsRunning(handle));
}

}  // namespace
