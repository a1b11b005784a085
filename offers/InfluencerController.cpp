/*
 * Picks the influencer campaign to show and keeps the list of joined lotteries. The choice holds
 * no state: it walks the tuning list in order, filters by language and then by time window, and
 * returns a copy of the first match. The joined list is separate, changed by registering and
 * loading, and reaches PlayerPrefs only when SaveValues is called.
 */
#include "offers/InfluencerController.h"

#include <algorithm>
#include <charconv>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/PayoutController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

InfluencerController* InfluencerController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { InfluencerController::Instance = nullptr; });
}  // namespace

void InfluencerController::Awake() {
  Instance = this;
}

void InfluencerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

namespace {

// The whole text must be the number. from_chars takes no leading space or plus sign and the end
// check refuses a remainder, so "1700000000" parses, while "1700000000 " and an empty text give
// none.
std::optional<int64_t> ParseUnixSeconds(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The window includes its start and excludes its end, so of two campaigns where one ends at the
// second the other starts, exactly one holds at that second. A bound that can't be read makes the
// campaign inactive.
bool IsInTimeWindow(const InfluencerData& influencer) {
  const auto start = ParseUnixSeconds(influencer.StartUnixTimestampUtc);
  if (!start) {
    engine::Log::Warning("Unable to parse Influencer '" + influencer.Id +
                         "' StartUnixTimestampUtc!");
    return false;
  }
  const auto end = ParseUnixSeconds(influencer.EndUnixTimestampUtc);
  if (!end) {
    engine::Log::Warning("Unable to parse Influencer '" + influencer.Id + "' EndUnixTimestampUtc!");
    return false;
  }
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  return Helpers::TimeFromUnixTimestamp(*start) <= now &&
         now < Helpers::TimeFromUnixTimestamp(*end);
}

}  // namespace

bool InfluencerController::IsForLanguage(const InfluencerData& influencer,
                                         const std::string& code) {
  const auto& codes = influencer.LanguageCultureCodes;
  if (std::find(codes.begin(), codes.end(), code) != codes.end()) return true;
  // Matching is exact, letter case included, and widens in one direction only: "de-AT" also finds
  // a campaign listing "de", but "de" doesn't find one listing only "de-AT".
  const size_t dash = code.find('-');
  if (dash == std::string::npos) return false;
  return std::find(codes.begin(), codes.end(), code.substr(0, dash)) != codes.end();
}

std::optional<InfluencerData> InfluencerController::GetLocalActiveInfluencer() {
  if (!Balancing::Instance) return std::nullopt;
  for (const InfluencerData& influencer : Balancing::Instance->InfluencerData) {
    // Checking the language first means the time texts of campaigns for other languages are never
    // parsed and log no warnings.
    if (!IsForLanguage(influencer, PayoutController::CurrentLanguageCode())) continue;
    if (IsInTimeWindow(influencer)) return influencer;
  }
  return std::nullopt;
}

bool InfluencerController::HasJoinedInfluencerQuizLottery(std::string_view categoryId) const {
  return std::find(joinedInfluencerLotteries.begin(), joinedInfluencerLotteries.end(),
                   categoryId) != joinedInfluencerLotteries.end();
}

void InfluencerController::RegisterInfluencerQuizLotteryJoined(const std::string& categoryId) {
  // The search before the append is what keeps the list free of duplicates; an id already there
  // keeps its place.
  if (!HasJoinedInfluencerQuizLottery(categoryId)) joinedInfluencerLotteries.push_back(categoryId);
}

void InfluencerController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["joinedInfluencerLotteries"] = platform::ToJson(joinedInfluencerLotteries);
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void InfluencerController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "InfluencerController | Unreadable InfluencerSave; keeping the joined lotteries");
    return;
  }
  // A missing or null field leaves the list in memory untouched, just as an unreadable text does
  // above.
  if (const auto* joined = platform::Json::Find(save, "joinedInfluencerLotteries");
      joined && !joined->is_null()) {
    platform::FromJson(*joined, joinedInfluencerLotteries).LogDropped("InfluencerController");
  }
}

}  // namespace com::ondrel::Velmora::Scripts
