/*
 * Keeps the running UTC time in CurrentUTCTime and publishes it to CurrentUTCTimeLegacy, which the
 * static readers use. Two coroutines share that state: one asks the time server once and
 * overwrites the running value, the other adds a second per tick and publishes the result. Start,
 * a return from pause, a regained connection and a changed server address all restart both through
 * UpdateServerTime. When the sync fails, the device clock takes over and is published at once.
 */
#include "core/TimeController.h"

#include <charconv>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/InternetCheck.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/TimeZone.h"
#include "platform/WebRequest.h"

namespace com::ondrel::Velmora {

namespace {

const bool registered = engine::Statics::Register([] {
  TimeController::CurrentUTCTimeLegacy = TimeController::NullDateTime;
  TimeController::ServerTimeIsAvailable = false;
  TimeController::OnTickAction.Clear();
});

// "ts" as whole Unix seconds: a non-negative integer, or a text holding one.
bool ReadTimestamp(const platform::JsonValue& value, int64_t& out) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const uint64_t u = value.get<uint64_t>();
      // A larger unsigned value does not fit int64_t, so it is refused before the cast.
      if (u > static_cast<uint64_t>(INT64_MAX)) return false;
      out = static_cast<int64_t>(u);
    } else {
      out = value.get<int64_t>();
    }
    return out >= 0;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be the number: "1700000000" passes, while "17s" fails because parsing
    // stops at the "s", and "-5" parses but fails the range check.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
  }
  return false;
}

}  // namespace

platform::DateTime TimeController::CurrentUTCTimeLegacy;
bool TimeController::ServerTimeIsAvailable = false;
engine::Event<> TimeController::OnTickAction;

std::string TimeController::DefaultTimeServerUrl() {
  return platform::AppSettings::GetString("timeServerUrl");
}

platform::TimeSpan TimeController::GetUtcLocalTimeOffset() {
  // The offset depends on the instant, not just the zone: with daylight saving one zone can give
  // one hour in winter and two in summer.
  return platform::TimeZone::UtcOffset(CurrentServerUTCTime());
}

std::string TimeController::GetTimeServerUrl() {
  return Balancing::Instance ? Balancing::Instance->TimeServerUrl : DefaultTimeServerUrl();
}

void TimeController::Awake() {
  (void)registered;
  // Starts from the unset date, so IsClockSet() is false until a sync or the device fallback
  // supplies a time.
  CurrentUTCTimeLegacy = NullDateTime;
  if (!CurrentUTCTime) CurrentUTCTime = std::make_shared<Velmora::CurrentUTCTime>();
}

void TimeController::OnEnable() {
  subscriptions_ += InternetCheck::OnInternetConnectionStateChanged.Subscribe(
      [this](bool isOnline) { HandleOnInternetConnectionStateChanged(isOnline); });
  subscriptions_ += Balancing::OnBalancingUpdated.Subscribe([this] { HandleOnBalancingUpdated(); });
}

void TimeController::OnDisable() {
  subscriptions_.Clear();
}

void TimeController::Start() {
  UpdateServerTime();
}

void TimeController::OnApplicationPause(bool paused) {
  // The clock only counts its own ticks, so time that passed without them is recovered by a new
  // sync.
  if (!paused) UpdateServerTime();
}

void TimeController::HandleOnInternetConnectionStateChanged(bool isOnline) {
  if (isOnline) UpdateServerTime();
}

void TimeController::HandleOnBalancingUpdated() {
  // An address equal to the built-in one causes no extra sync.
  if (!Balancing::Instance || Balancing::Instance->TimeServerUrl == DefaultTimeServerUrl()) return;
  engine::Log::Debug("TimeController | Updated TimeServerUrl detected, update server time now!");
  UpdateServerTime();
}

void TimeController::UpdateServerTime() {
  // Both old routines stop before new ones start: two live ticks would advance the clock two
  // seconds per second, and an earlier request could still overwrite the newer result.
  if (syncRoutine_) StopCoroutine(syncRoutine_);
  if (tickRoutine_) StopCoroutine(tickRoutine_);
  syncRoutine_ = StartCoroutine(SetUniversalTime(), "SetUniversalTime");
  tickRoutine_ = StartCoroutine(UpdateUTCTime(), "UpdateUTCTime");
}

// Each way out either stores a server time or calls SetServerTimeUnavailable, so a finished
// attempt leaves the clock with a time. The accepted answer has the shape
// {"time":{"ts":1700000000}}, with ts as a number or a text.
engine::Routine TimeController::SetUniversalTime() {
  engine::Log::Debug("TimeController | SetUniversalTime()");
  auto request = platform::WebRequest::Get(GetTimeServerUrl());
  request->Send();
  co_await request;
  if (!request->Error().empty()) {
    engine::Log::Error("TimeController | Error Servertime: " + request->Error());
    SetServerTimeUnavailable();
    co_return;
  }
  const platform::JsonValue answer = platform::Json::ParseObject(request->Text());
  const platform::JsonValue* time = platform::Json::Find(answer, "time");
  if (!time) {
    engine::Log::Error(
        "TimeController | Error while parsing server response, no field 'time' to extract "
        "servertime found!");
    SetServerTimeUnavailable();
    co_return;
  }
  const platform::JsonValue* ts = platform::Json::Find(*time, "ts");
  int64_t seconds = 0;
  if (!ts || !ReadTimestamp(*ts, seconds)) {
    engine::Log::Error(
        "TimeController | Error while parsing server response, no field 'ts' for timestamp found!");
    SetServerTimeUnavailable();
    co_return;
  }
  // Only the running value changes here. If ts stands for second 100, the next tick publishes
  // second 101.
  CurrentUTCTime->isSet = true;
  CurrentUTCTime->time = Scripts::Helpers::TimeFromUnixTimestamp(seconds);
  ServerTimeIsAvailable = true;
  // The published value follows on the next tick, so this line still shows the old time.
  engine::Log::Debug("### TimeController - OnServerTimeAvailable true: " +
                     CurrentServerUTCTime().ToGeneralString());
}

// Publishes once before the first wait without raising OnTickAction. After that each pass raises
// first and advances second, so listeners read the value published one second earlier: starting
// from second 10 it publishes 11, waits, raises while 11 is current, then publishes 12.
engine::Routine TimeController::UpdateUTCTime() {
  const engine::WaitForSeconds second{1.0};
  CurrentUTCTime->time = CurrentUTCTime->time.AddSeconds(1);
  CurrentUTCTimeLegacy = CurrentUTCTime->time;
  co_await second;
  while (true) {
    OnTickAction.Raise();
    CurrentUTCTime->time = CurrentUTCTime->time.AddSeconds(1);
    CurrentUTCTimeLegacy = CurrentUTCTime->time;
    co_await second;
  }
}

// Publishes the device time directly instead of leaving it to the next tick, so readers see a set
// clock as soon as this returns.
void TimeController::SetServerTimeUnavailable() {
  CurrentUTCTime->isSet = false;
  CurrentUTCTime->time = platform::DateTime::UtcNow();
  ServerTimeIsAvailable = false;
  CurrentUTCTimeLegacy = CurrentUTCTime->time;
}

bool TimeController::WaitForSetClock(engine::Subscription& wait, std::function<void()> then) {
  if (IsClockSet()) {
    wait.Reset();
    return true;
  }
  // An active wait keeps its first callback, and a `then` passed by a repeated call is dropped.
  if (!wait.Active())
    wait = OnTickAction.Subscribe([then = std::move(then)] {
      // This does not end the subscription: `then` runs on every tick with a set clock until
      // `wait` is reset, which calling WaitForSetClock again with the same `wait` does.
      if (IsClockSet()) then();
    });
  return false;
}

}  // namespace com::ondrel::Velmora
