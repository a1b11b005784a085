/*
 * Turns a database node into a category record, moves that record between its states and keeps its
 * state and cooldown dates in the player preferences. Init has to run before Save or Load, because
 * the preference key is built from the ID it sets. Cooldown time is computed on demand from two
 * stored dates and the server clock; no timer runs here, so a record stays in Cooldown after its
 * time is up until another state is set. State changes and loaded records reach listeners through
 * one event shared by the whole class.
 */
#include "quiz/QuizCategoryData.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"

namespace com::ondrel::Velmora::QuizCategory {

using Scripts::Helpers;

// Listeners get the live record, not a copy, so whatever they change in it stays changed.
engine::Event<QuizCategoryData&> QuizCategoryData::OnQuizCategoryDataChanged;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { QuizCategoryData::OnQuizCategoryDataChanged.Clear(); });

// A whole number stored as a number or as decimal text.
std::optional<int> ReadWholeNumber(const platform::JsonValue& value) {
  int out = 0;
  if (value.is_number_integer())
    return platform::Json::ToInteger(value, out) ? std::optional<int>(out) : std::nullopt;
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::trunc(d) != d || !platform::Json::ToInteger(value, out)) return std::nullopt;
    return out;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first non-digit without an error, so only the end check rejects
    // "12abc".
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return out;
  }
  return std::nullopt;
}

void LogCooldownEvent(const char* eventName, const std::string& id) {
  if (auto* analytics = Scripts::AnalyticsController::Instance) {
    analytics->LogEvent(eventName, "CategoryID", id);
  }
}

}  // namespace

// The ID is set before the checks, so a rejected record still carries it; name and price are
// written only once both have proved valid.
bool QuizCategoryData::Init(const platform::DataSnapshot& node, std::string* why) {
  ID = node.Key();
  const platform::JsonValue name = node.Child("name").Value();
  if (!name.is_string()) {
    if (why) *why = "it has no name";
    return false;
  }
  const auto price = ReadWholeNumber(node.Child("price").Value());
  if (!price) {
    if (why) *why = "its price is not a whole number";
    return false;
  }
  Name = name.get<std::string>();
  Price = *price;
  const platform::JsonValue currency = node.Child("currency").Value();
  // Only the exact text "diamonds" selects Diamond; a missing or different value means Coin.
  CurrencyType = currency.is_string() && currency.get<std::string>() == "diamonds"
                     ? com::ondrel::Velmora::CurrencyType::Diamond
                     : com::ondrel::Velmora::CurrencyType::Coin;
  const platform::JsonValue minAppVersion = node.Child("minAppVersion").Value();
  MinAppVersion =
      minAppVersion.is_string() ? minAppVersion.get<std::string>() : Helpers::GetBundleVersion();
  const auto questionCount = node.Child("questionCount");
  // A missing node keeps the count the record already had, while an unreadable one sets it to 0.
  if (questionCount.Exists()) QuestionCount = ReadWholeNumber(questionCount.Value()).value_or(0);
  return true;
}

void QuizCategoryData::UpdateState(State state) {
  // Set before the event, so listeners already read the new state.
  CurrentState = state;
  OnQuizCategoryDataChanged.Raise(*this);
}

RewardPtr QuizCategoryData::GetPriceReward() const {
  RewardType type = RewardType::None;
  switch (CurrencyType) {
    case com::ondrel::Velmora::CurrencyType::Coin:
      type = RewardType::Coins;
      break;
    case com::ondrel::Velmora::CurrencyType::Diamond:
      type = RewardType::Diamonds;
      break;
    case com::ondrel::Velmora::CurrencyType::Energy:
      type = RewardType::Energy;
      break;
    default:
      break;
  }
  auto reward = std::make_shared<Reward>(type, Price);
  reward->index = -1;
  return reward;
}

void QuizCategoryData::StartCooldown() {
  // A cooldown from the unset date would end at once, or never: the category stays open.
  if (!TimeController::IsClockSet()) {
    engine::Log::Warning("QuizCategoryData | No time known yet; cooldown of '" + ID + "' not started");
    return;
  }
  CooldownStartUtc = TimeController::CurrentServerUTCTime().Date();
  // Storing the local time as well fixes the offset at the start, so a later time zone change on
  // the device doesn't move the end.
  CooldownStartLocal = CooldownStartUtc.ToLocalTime();
  UpdateState(State::Cooldown);
  LogCooldownEvent("StartCategoryCooldown", ID);
}

void QuizCategoryData::StopCooldown() {
  CooldownStartUtc = TimeController::CurrentServerUTCTime().Date().AddDays(-1);
  CooldownStartLocal = CooldownStartUtc.ToLocalTime();
  UpdateState(State::Unlocked);
  LogCooldownEvent("StopCategoryCooldown", ID);
}

bool QuizCategoryData::IsInCooldown() const {
  // The state is checked too, since the dates alone don't tell whether a cooldown was started.
  return CurrentState == State::Cooldown && GetTimeLeftInCooldown().Ticks() > 0;
}

platform::TimeSpan QuizCategoryData::GetTimeLeftInCooldown() const {
  // The cooldown ends at the local midnight after its UTC start date.
  return (CooldownStartUtc.AddDays(1) - TimeController::CurrentServerUTCTime()) -
         GetLocalToUtcOffset();
}

platform::TimeSpan QuizCategoryData::GetLocalToUtcOffset() const {
  return CooldownStartLocal - CooldownStartUtc;
}

void QuizCategoryData::Save() const {
  platform::JsonValue record = platform::JsonValue::object();
  record["ID"] = ID;
  record["CooldownStartUtc"] = Helpers::UnixTimestampFromDateTime(CooldownStartUtc);
  record["CooldownStartLocal"] = Helpers::UnixTimestampFromDateTime(CooldownStartLocal);
  record["State"] = static_cast<int>(CurrentState);
  platform::PlayerPrefs::SetString(SaveKey(), platform::Json::Dump(record));
}

void QuizCategoryData::Load() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey());
  if (text.empty()) return;
  platform::JsonValue record;
  if (!platform::Json::TryParseObject(text, record)) {
    engine::Log::Warning("QuizCategoryData | Unreadable saved record of " + ID +
                         "; keeping its state");
    return;
  }
  const int64_t utc = platform::Json::GetInt64(record, "CooldownStartUtc", -1);
  if (utc != -1) CooldownStartUtc = Helpers::TimeFromUnixTimestamp(utc);
  const int64_t local = platform::Json::GetInt64(record, "CooldownStartLocal", -1);
  if (local != -1) CooldownStartLocal = Helpers::TimeFromUnixTimestamp(local);
  const int state = platform::Json::GetInt(record, "State", -1);
  // The range check relies on Locked being the lowest and Unlocked the highest enum value; a
  // number outside it keeps the current state.
  if (state >= static_cast<int>(State::Locked) && state <= static_cast<int>(State::Unlocked)) {
    CurrentState = static_cast<State>(state);
  }
  // Raised once after all fields are applied, so listeners never see a half-loaded record.
  OnQuizCategoryDataChanged.Raise(*this);
}

}  // namespace com::ondrel::Velmora::QuizCategory
