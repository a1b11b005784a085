// The app clock against a loopback time server: the sync, its fallbacks to the device clock,
// the one-second tick and the triggers that restart them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/InternetCheck.h"
#include "core/TimeController.h"
#include "platform/AppSettings.h"
#include "platform/Reachability.h"
#include "platform/TimeZone.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::InternetCheck;
using com::ondrel::Velmora::TimeController;
using platform::DateTime;
using platform::DateTimeKind;

// Runs a real TimeController against an HTTP server in the same process and compares the time it
// publishes with known Unix seconds. A test chooses the answer, calls Build(), and steps one
// frame, on which the sync request goes out; CompleteSync() then waits for the answer and steps
// the frame that uses it. Advancing the test clock afterwards drives the ticks. Results are read
// from the controller's static time, from the times recorded at tick events and from captured log
// lines, which also count the syncs.
constexpr int64_t kServerSeconds = 1700000000;  // 2023-11-14 22:13:20 UTC
const DateTime kServerTime = DateTime::UnixEpoch.AddSeconds(static_cast<double>(kServerSeconds));

// Expected when the answer has no time field at all, which includes a body that is not JSON.
// WroteError() compares it as a prefix of error-level lines.
const char* kTimeError =
    "TimeController | Error while parsing server response, no field 'time' to extract servertime "
    "found!";
// Expected when time is present but gives no usable ts: missing, negative, fractional, not a
// number, or time itself not an object.
const char* kTsError =
    "TimeController | Error while parsing server response, no field 'ts' for timestamp found!";

class TimeControllerTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    // The handler runs on a server thread, hence the lock shared with SetAnswer(). It reads the
    // answer at request time, so a test can still replace the default before its first frame.
    server_.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    server_.Get("/other-time", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"time":{"ts":1000}})", "application/json");
    });
    ASSERT_TRUE(server_.Start());
    // Must be set before the first frame, when the controller sends its first request.
    platform::AppSettings::Set("timeServerUrl", server_.Url("/time"));
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    SetAnswer(200, R"({"time":{"ts":)" + std::to_string(kServerSeconds) + "}}");
  }

  void SetAnswer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }

  // The recorder subscribes before any frame is stepped, so the first tick event is caught too.
  // The scene owns the component; clock_ only points to it.
  TimeController& Build() {
    clock_ = &SceneRef().CreateGameObject("TimeController").AddComponent<TimeController>();
    ticks_ = TimeController::OnTickAction.Subscribe(
        [this] { tickTimes_.push_back(TimeController::CurrentServerUTCTime()); });
    return *clock_;
  }

  // Lets the pending sync answer arrive, then runs the frame on which the sync routine uses it.
  void CompleteSync() {
    // DrainTransfers() gives up after 20000 polls with 100 microsecond sleeps, so a missing answer
    // fails here after roughly two seconds or more.
    ASSERT_TRUE(DrainTransfers());
    Eng().StepFrames(1);
  }

  // Counts syncs started, not finished: it is already 1 before the first answer has been used.
  size_t SyncCount() const { return CountOf("TimeController | SetUniversalTime()"); }

  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  TimeController* clock_ = nullptr;
  std::vector<DateTime> tickTimes_;
  engine::Subscription ticks_;
};

TEST_F(TimeControllerTest, Launch_CountsFromTheUnsetDateUntilTheServerAnswers) {
  // The time is static, so it can be read before a controller exists.
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), TimeController::NullDateTime);
  Build();
  Eng().StepFrames(1);  // Start: sync sent, the tick adds one second at once
  EXPECT_EQ(SyncCount(), 1u);
  EXPECT_FALSE(TimeController::ServerTimeIsAvailable);
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), TimeController::NullDateTime.AddSeconds(1));
  EXPECT_EQ(TimeController::NullTimeSpan, platform::TimeSpan::Zero);
}

TEST_F(TimeControllerTest, GoodAnswer_IsPublishedOnTheTickAfterTheFirst) {
  Build();
  Eng().StepFrames(1);
  CompleteSync();
  EXPECT_TRUE(TimeController::ServerTimeIsAvailable);
  // The synced value is held in the controller first; the static time still shows the old count
  // until the next tick.
  EXPECT_TRUE(clock_->CurrentUTCTime->isSet);
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), TimeController::NullDateTime.AddSeconds(1))
      << "the synced value is published by the next tick";
  EXPECT_TRUE(Wrote("### TimeController - OnServerTimeAvailable true: " +
                    TimeController::NullDateTime.AddSeconds(1).ToGeneralString()));

  Eng().Advance(3.0);
  // Events trail the published time. In the parameterised test below, two seconds of advance
  // already read as server time plus 2, yet here, after three seconds, the third event has still
  // seen only plus 2.
  ASSERT_EQ(tickTimes_.size(), 3u);
  EXPECT_EQ(tickTimes_[0], TimeController::NullDateTime.AddSeconds(1))
      << "the first tick still sees the old time";
  EXPECT_EQ(tickTimes_[1], kServerTime.AddSeconds(1));
  EXPECT_EQ(tickTimes_[2], kServerTime.AddSeconds(2));
  EXPECT_EQ(TimeController::GetServerOrLocalUtcTime(), TimeController::CurrentServerUTCTime());
}

// One server answer and its expected outcome. The seconds field is read only when synced is true,
// so its 0 in the failing rows means nothing.
struct AnswerCase {
  const char* name;
  int status;
  std::string body;
  bool synced;
  const char* errorLine;  // exact text, or nullptr
  int64_t seconds;        // the synced Unix time
};

class TimeAnswerTest : public TimeControllerTest,
                       public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TimeAnswerTest, AnswerIsUsedOrFallsBackToTheDeviceClock) {
  const AnswerCase c = GetParam();
  SetAnswer(c.status, c.body);
  Build();
  Eng().StepFrames(1);
  CompleteSync();

  EXPECT_EQ(TimeController::ServerTimeIsAvailable, c.synced);
  EXPECT_EQ(clock_->CurrentUTCTime->isSet, c.synced);
  if (c.errorLine) {
    EXPECT_TRUE(WroteError(c.errorLine)) << c.errorLine;
  }
  if (c.synced) {
    Eng().Advance(2.0);
    EXPECT_EQ(TimeController::CurrentServerUTCTime(),
              DateTime::UnixEpoch.AddSeconds(static_cast<double>(c.seconds + 2)));
  } else {
    // The fallback publishes the device's UTC time at once.
    EXPECT_EQ(TimeController::CurrentServerUTCTime(), DateTime::UtcNow());
  }
}

// The accepted rows mark the limits: 0 is a real time and not a missing one, and a whole number
// may come as text. The 500 row carries a well-formed body to show that the status alone rejects
// it.
INSTANTIATE_TEST_SUITE_P(
    Answers, TimeAnswerTest,
    ::testing::Values(
        AnswerCase{"EpochIsValid", 200, R"({"time":{"ts":0}})", true, nullptr, 0},
        AnswerCase{"ExtraFieldsIgnored", 200, R"({"zone":"x","time":{"ts":86400,"tz":1}})", true,
                   nullptr, 86400},
        AnswerCase{"WholeNumberText", 200, R"({"time":{"ts":"3600"}})", true, nullptr, 3600},
        AnswerCase{"EmptyTime", 200, R"({"time":{}})", false, kTsError, 0},
        AnswerCase{"NoTime", 200, R"({"clock":{"ts":5}})", false, kTimeError, 0},
        AnswerCase{"NotJson", 200, "five o'clock", false, kTimeError, 0},
        AnswerCase{"NegativeTs", 200, R"({"time":{"ts":-5}})", false, kTsError, 0},
        AnswerCase{"FractionTs", 200, R"({"time":{"ts":12.5}})", false, kTsError, 0},
        AnswerCase{"TextTs", 200, R"({"time":{"ts":"soon"}})", false, kTsError, 0},
        AnswerCase{"TimeNotObject", 200, R"({"time":5})", false, kTsError, 0},
        AnswerCase{"ServerError", 500, R"({"time":{"ts":5}})", false,
                   "TimeController | Error Servertime: HTTP/1.1 500 Internal Server Error", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControllerTest, UnreachableServer_FallsBackWithTheTransferError) {
  // Starting and stopping a server yields a well-formed address on which nothing listens any more.
  testing_support::LoopbackServer gone;
  ASSERT_TRUE(gone.Start());
  const std::string url = gone.Url("/time");
  gone.Stop();
  platform::AppSettings::Set("timeServerUrl", url);
  Build();
  Eng().StepFrames(1);
  CompleteSync();
  EXPECT_TRUE(WroteError("TimeController | Error Servertime: "));
  EXPECT_FALSE(TimeController::ServerTimeIsAvailable);
  // Exact equality holds only because no frame is stepped between the fallback and this read.
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), DateTime::UtcNow());
}

TEST_F(TimeControllerTest, OfflineThenOnline_StartsExactlyOneNewSync) {
  SceneRef().CreateGameObject("InternetCheck").AddComponent<InternetCheck>();
  Build();
  Eng().StepFrames(1);
  CompleteSync();
  Eng().Advance(1.5);
  ASSERT_EQ(SyncCount(), 1u);

  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  EXPECT_FALSE(InternetCheck::IsConnected());
  EXPECT_EQ(SyncCount(), 1u) << "going offline starts nothing";

  const DateTime before = TimeController::CurrentServerUTCTime();
  platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  // No frame is stepped after the network returns, so the second sync and the extra second must
  // both come from these calls themselves.
  EXPECT_TRUE(InternetCheck::IsConnected());
  EXPECT_EQ(SyncCount(), 2u);
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), before.AddSeconds(1))
      << "the restarted tick adds a second at once";

  CompleteSync();
  Eng().Advance(12);  // the watchdog's later checks find nothing new
  EXPECT_EQ(SyncCount(), 2u);
}

TEST_F(TimeControllerTest, Resume_SyncsAgain) {
  Build();
  Eng().StepFrames(1);
  CompleteSync();
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  // One sync from the first frame and one started directly by the resume, before another frame
  // runs.
  EXPECT_EQ(SyncCount(), 2u);
}

TEST_F(TimeControllerTest, TuningAddress_RestartsTheClockOnlyWhenItDiffers) {
  auto& balancing = SceneRef().CreateGameObject("Balancing").AddComponent<Balancing>();
  Build();
  Eng().StepFrames(1);
  CompleteSync();
  ASSERT_EQ(SyncCount(), 1u);

  // The same address as in the settings, so the clock must be left running.
  balancing.ParseJSON(platform::JsonValue("{'TimeServerUrl':'" + server_.Url("/time") + "'}"));
  EXPECT_EQ(SyncCount(), 1u);
  EXPECT_FALSE(Wrote("TimeController | Updated TimeServerUrl detected, update server time now!"));

  balancing.ParseJSON(
      platform::JsonValue("{'TimeServerUrl':'" + server_.Url("/other-time") + "'}"));
  EXPECT_TRUE(Wrote("TimeController | Updated TimeServerUrl detected, update server time now!"));
  EXPECT_EQ(SyncCount(), 2u);
  CompleteSync();
  EXPECT_EQ(server_.LastRequest().path, "/other-time");
  Eng().Advance(2.0);
  // This path answers 1000, and two seconds of ticks make 1002; the default answer would give a
  // time in 2023.
  EXPECT_EQ(TimeController::CurrentServerUTCTime(), DateTime::UnixEpoch.AddSeconds(1002));
}

// Needs no controller, since the static clock is set by hand. Berlin is one hour ahead of UTC in
// January and two in July, so the result must follow the app clock's date and not the device's.
TEST_F(TimeControllerTest, LocalOffset_IsTheZonesOffsetAtTheAppClock) {
  ASSERT_TRUE(platform::TimeZone::SetForcedZone("Europe/Berlin"));
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 1, 10, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(TimeController::GetUtcLocalTimeOffset(), platform::TimeSpan(1, 0, 0));
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 7, 10, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(TimeController::GetUtcLocalTimeOffset(), platform::TimeSpan(2, 0, 0));
  platform::TimeZone::SetForcedZone("");
}

}  // namespace
