/*
 * Downloads one JSON tuning file, checks it and swaps its values in for those read through
 * Instance. Control runs from LoadBalancingData through GetBalancingFromServer to ParseJSON, which
 * fills a separate record and assigns it over the live one only after the checks; an exit without
 * usable data goes through NoBalancingFound, which leaves the values alone. Both ends raise
 * OnBalancingUpdated, so a listener learns that the attempt is over, not that anything changed.
 * The look-ups further down read the live fields at each call, so their answers can differ after a
 * load.
 */
#include "core/Balancing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"

namespace com::ondrel::Velmora {

namespace {

const bool registered = engine::Statics::Register([] {
  Balancing::Instance = nullptr;
  Balancing::OnBalancingUpdated.Clear();
});

// Returns a pointer into the vector itself, so it must not be kept across a load that replaces the
// rows. When an entry is listed twice, the first row wins.
const Offerwall::OfferwallController::OfferwallEntryReward* FindRewardRow(
    const std::optional<std::vector<Offerwall::OfferwallController::OfferwallEntryReward>>& rows,
    Offerwall::OfferwallEntry entry) {
  if (!rows) return nullptr;
  for (const auto& row : *rows) {
    if (row.OfferwallEntry == entry) return &row;
  }
  return nullptr;
}

// Lower-case scheme and host of an address ("https", "example.com"); false without "://".
bool SchemeAndHost(std::string_view url, std::string& scheme, std::string& host) {
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  scheme.clear();
  for (char c : url.substr(0, sep))
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string_view rest = url.substr(sep + 3);
  // The cut at the path, query or fragment comes before the search for '@', so an '@' in a path is
  // not taken for the end of a user name. Without such a character find_first_of gives npos and
  // the whole rest stays.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // A bracketed IPv6 host holds colons of its own, so it is cut at the bracket instead of the
  // first colon: "[::1]:8080" yields "[::1]".
  if (rest.starts_with("[")) {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    host.assign(rest.substr(0, close + 1));
  } else {
    host.assign(rest.substr(0, rest.find(':')));
  }
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !host.empty();
}

// localhost, [::1] or 127.0.0.0/8 written as four decimal parts.
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  int parts = 0;
  size_t i = 0;
  // The bound is inclusive so that a trailing dot still produces an empty part, which is refused.
  // After the last part dot equals the size, i becomes size + 1 and the loop ends.
  while (i <= host.size()) {
    const size_t dot = std::min(host.find('.', i), host.size());
    const std::string_view part(host.data() + i, dot - i);
    // At most three digits reach std::stoi, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    const int value = std::stoi(std::string(part));
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    i = dot + 1;
  }
  return parts == 4;
}

// Addresses the game opens or fetches: https, or plain http to this machine.
bool IsSafeAddress(std::string_view url) {
  std::string scheme;
  std::string host;
  if (!Scripts::Helpers::IsWebAddress(url) || !SchemeAndHost(url, scheme, host)) return false;
  return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
}

// Prices cannot be below zero; a negative one would pay the player for buying.
void CheckPrice(std::vector<std::string>& faults, const std::string& path, double price) {
  if (price >= 0) return;
  // Whole numbers are printed without decimals: -5 reads "-5" instead of "-5.000000". -0.5
  // truncates to 0, differs from the price and keeps its decimals.
  std::string text = std::to_string(price);
  if (price == static_cast<double>(static_cast<long long>(price)))
    text = std::to_string(static_cast<long long>(price));
  faults.push_back(path + ": expected a price of 0 or more, got " + text);
}

// Gathers every negative price instead of stopping at the first, so one log line can name them
// all. Indexes in the paths count from 0, as in "Payouts[0].PayoutDatas[1].DiamondsToCash".
std::vector<std::string> NegativePrices(const BalancingValues& values) {
  std::vector<std::string> faults;
  CheckPrice(faults, "CoinsCostsForEnergyRefill", values.CoinsCostsForEnergyRefill);
  for (size_t i = 0; i < values.DiamondCardData.size(); ++i)
    CheckPrice(faults, "DiamondCardData[" + std::to_string(i) + "].CoinRequirement",
               values.DiamondCardData[i].CoinRequirement);
  for (size_t i = 0; i < values.Payouts.size(); ++i) {
    const auto& options = values.Payouts[i].PayoutDatas;
    for (size_t k = 0; k < options.size(); ++k) {
      const std::string path =
          "Payouts[" + std::to_string(i) + "].PayoutDatas[" + std::to_string(k) + "].";
      CheckPrice(faults, path + "DiamondsToCash", options[k].DiamondsToCash);
      CheckPrice(faults, path + "DiamondsToCashSale", options[k].DiamondsToCashSale);
    }
  }
  for (size_t i = 0; i < values.SeasonChallenges.size(); ++i)
    CheckPrice(faults, "SeasonChallenges[" + std::to_string(i) + "].DailyTaskEntryPriceAmount",
               values.SeasonChallenges[i].DailyTaskEntryPriceAmount);
  return faults;
}

void RefuseAddress(const char* field) {
  engine::Log::Error(std::string("Balancing | Tuning field '") + field +
                     "' is not an https address; keeping the built-in value");
}

}  // namespace

void Balancing::KeepOnlySafeAddresses(BalancingValues& values, const BalancingValues& builtIn) {
  const auto check = [](const char* field, std::string& value, const std::string& fallback) {
    // A value equal to the built-in one passes unchecked, so an unchanged field is never reported.
    // Each field is judged alone: one refused address does not cost the others.
    if (value == fallback || IsSafeAddress(value)) return;
    RefuseAddress(field);
    value = fallback;
  };
  check("BackendServerUrl", values.BackendServerUrl, builtIn.BackendServerUrl);
  check("DevBackendServerUrl", values.DevBackendServerUrl, builtIn.DevBackendServerUrl);
  check("TimeServerUrl", values.TimeServerUrl, builtIn.TimeServerUrl);
  check("PrivacyUrl", values.PrivacyUrl, builtIn.PrivacyUrl);
  check("TermsAndConditionsUrl", values.TermsAndConditionsUrl, builtIn.TermsAndConditionsUrl);
  check("LegalNoticeUrl", values.LegalNoticeUrl, builtIn.LegalNoticeUrl);
  check("SupportUrl", values.SupportUrl, builtIn.SupportUrl);
  check("ReportProblemUrl", values.ReportProblemUrl, builtIn.ReportProblemUrl);
  check("FacebookSupportUrl", values.FacebookSupportUrl, builtIn.FacebookSupportUrl);
  check("SeasonChallengeConditionOfParticipationUrl",
        values.SeasonChallengeConditionOfParticipationUrl,
        builtIn.SeasonChallengeConditionOfParticipationUrl);
  // The pool is kept or dropped as a whole: a single refused address brings back the entire
  // built-in list. An empty pool passes, since all_of is true for no elements.
  if (values.ShareServerUrlPool != builtIn.ShareServerUrlPool &&
      !std::all_of(values.ShareServerUrlPool.begin(), values.ShareServerUrlPool.end(),
                   [](const std::string& url) { return IsSafeAddress(url); })) {
    RefuseAddress("ShareServerUrlPool");
    values.ShareServerUrlPool = builtIn.ShareServerUrlPool;
  }
}

BalancingValues::BalancingValues() {
  using platform::AppSettings;
  BackendServerUrl = AppSettings::GetString("backendUrl");
  // BackendServerUrl serves as the default here, so it has to be assigned first; SupportUrl and
  // ReportProblemUrl below depend on their order in the same way.
  DevBackendServerUrl = AppSettings::GetString("backendDebugUrl", BackendServerUrl);
  TimeServerUrl = TimeController::DefaultTimeServerUrl();
  TermsAndConditionsUrl =
      AppSettings::GetString("termsAndConditionsUrl", "https://velmora.ondrel.com/terms-of-use");
  LegalNoticeUrl =
      AppSettings::GetString("legalNoticeUrl", "https://velmora.ondrel.com/legal-notice");
  SupportUrl = AppSettings::GetString("supportUrl", "https://velmora.ondrel.com/support");
  ReportProblemUrl = SupportUrl;
  FacebookSupportUrl =
      AppSettings::GetString("socialPageUrl", "https://www.facebook.com/velmora.quiz");
  GiphyKey = AppSettings::GetString("giphyKey");
}

Balancing* Balancing::Instance = nullptr;
engine::Event<> Balancing::OnBalancingUpdated;

void Balancing::Awake() {
  (void)registered;
  Instance = this;
}

void Balancing::OnDestroy() {
  // If a newer component has already taken over Instance in its Awake, destroying the older one
  // must not clear the pointer.
  if (Instance == this) Instance = nullptr;
}

bool Balancing::IsAppRated() {
  return platform::PlayerPrefs::GetBool("IsAppRated", false);
}
void Balancing::SetIsAppRated(bool value) {
  platform::PlayerPrefs::SetBool("IsAppRated", value);
}
bool Balancing::IsFacebookLiked() {
  return platform::PlayerPrefs::GetBool("IsFacebookLiked", false);
}
void Balancing::SetIsFacebookLiked(bool value) {
  platform::PlayerPrefs::SetBool("IsFacebookLiked", value);
}

// The setting is joined on directly with no slash added, so it has to end in one itself. With the
// default name the address ends in "velmora/cp/balancing.json".
std::string Balancing::GetBalancingUrl() const {
  return platform::AppSettings::GetString("balancingStorageUrl") + "velmora/cp/" +
         BalancingFileName + ".json";
}

engine::Routine Balancing::LoadBalancingData(bool force) {
  if (force || !engine::Application::IsDebugBuild() || !dontUpdateBalancing) {
    co_await GetBalancingFromServer();
  } else {
    NoBalancingFound();
  }
}

// Each early exit calls NoBalancingFound and the last step is ParseJSON, which raises the event on
// all its paths, so one completed run raises OnBalancingUpdated exactly once. A new exit has to
// keep this, or listeners never hear that the attempt ended.
engine::Routine Balancing::GetBalancingFromServer() {
  if (platform::Reachability::Current() == platform::NetworkReachability::NotReachable ||
      dontUpdateBalancing) {
    NoBalancingFound();
    co_return;
  }
  auto request = platform::WebRequest::Get(GetBalancingUrl());
  // A host that never answers must not hold start-up: the file is then found missing.
  request->SetStallTimeout(TuningStallTimeoutSeconds);
  request->Send();
  co_await request;
  if (!request->Error().empty()) {
    engine::Log::Error(request->Error());
    NoBalancingFound();
    co_return;
  }
  if (request->Text().empty()) {
    NoBalancingFound();
    co_return;
  }
  bool ok = false;
  const platform::JsonValue body = platform::Json::Parse(request->Text(), &ok);
  // The body is searched only after a successful parse, so data is null both for unreadable JSON
  // and for an absent field. An explicit JSON null is treated the same way below.
  const platform::JsonValue* data = ok ? platform::Json::Find(body, "data") : nullptr;
  if (!ok) engine::Log::Error("Balancing | Tuning file is not JSON");
  if (!data || data->is_null()) {
    NoBalancingFound();
    co_return;
  }
  ParseJSON(*data);
}

void Balancing::ParseJSON(const platform::JsonValue& json) {
  // The file writes the tuning object with apostrophes for quotes, so a value can hold neither.
  std::string text = platform::Json::Dump(json);
  // The order matters: the double quotes go first, then the apostrophes take their place. The
  // dumped text "{'QuestionsPerQuiz':10}", outer quotes included, becomes {"QuestionsPerQuiz":10};
  // the other way round, the new quotes would be erased too.
  std::erase(text, '"');
  std::replace(text.begin(), text.end(), '\'', '"');

  bool ok = false;
  const platform::JsonValue tuning = platform::Json::Parse(text, &ok);
  if (!ok) {
    engine::Log::Error("Balancing | Tuning values cannot be read: the data text is not JSON");
    NoBalancingFound();
    return;
  }
  // Mapping starts from built-in values, not from the live ones, so nothing from an earlier load
  // is carried over. The copy must be taken before the mapping writes into fresh.
  BalancingValues fresh;
  const BalancingValues builtIn = fresh;
  platform::JsonMapResult result = platform::FromJsonStrict(tuning, fresh);
  // Price faults join the mapper's own list before the result is tested, so both kinds end in the
  // same refusal: the whole file is rejected and the live values stay.
  for (std::string& fault : NegativePrices(fresh)) result.Dropped.push_back(std::move(fault));
  if (!result.Ok()) {
    engine::Log::Error("Balancing | Tuning values cannot be applied: " + result.Summary());
    NoBalancingFound();
    return;
  }
  KeepOnlySafeAddresses(fresh, builtIn);
  // The cast limits the assignment to the tuning record, leaving the component's file name and
  // download switch untouched. It must come before the event, because listeners read the values
  // through the instance.
  static_cast<BalancingValues&>(*this) = std::move(fresh);
  OnBalancingUpdated.Raise();
}

void Balancing::NoBalancingFound() {
  OnBalancingUpdated.Raise();
}

// With the built-in pair (1, 0) iOS reads 1 and payments are off, while other devices read 0 and
// payments are on.
bool Balancing::IsPaymentEnabled() const {
  const float value = Scripts::Helpers::IsIosDevice() ? ValidateOffers.x : ValidateOffers.y;
  return value <= 0;
}

// The payment switch comes first, so turning payments off for a platform also hides this task and
// the Facebook one, whatever their own flags say.
bool Balancing::RateAppTaskEnabled() const {
  return IsPaymentEnabled() && RateAppTaskActive && !IsAppRated();
}

bool Balancing::FacebookLikeTaskEnabled() const {
  return IsPaymentEnabled() && FacebookLikeTaskActive && !IsFacebookLiked();
}

std::string Balancing::GetSupportedLanguage() const {
  const std::string& region = platform::Localization::CurrentRegionCode();
  // A region such as "DE" or "de-AT" gives "de". Anything shorter than two characters holds no
  // full code and falls back at once; with an empty SupportedLanguages list every region ends at
  // "en".
  if (region.size() < 2) return "en";
  std::string code = region.substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::find(SupportedLanguages.begin(), SupportedLanguages.end(), code) !=
      SupportedLanguages.end())
    return code;
  return "en";
}

RewardPtr Balancing::GetOfferwallEntryCoinReward(Offerwall::OfferwallEntry offerwallEntry) {
  if (!OfferwallEntryReward) return nullptr;
  auto row =
      std::find_if(OfferwallEntryReward->begin(), OfferwallEntryReward->end(),
                   [offerwallEntry](const auto& r) { return r.OfferwallEntry == offerwallEntry; });
  if (row == OfferwallEntryReward->end()) return nullptr;
  // The markers are stripped from a copy: the row keeps the text the labels show.
  std::string text = row->Reward;
  std::erase(text, '>');
  std::erase(text, '+');
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The number must use up the whole text: ">+50" leaves "50" and gives 50 coins, whereas "1,000"
  // stops at the comma and gives no reward. A number too large for int sets ec and is refused as
  // well.
  if (text.empty() || ec != std::errc() || ptr != end) return nullptr;
  return std::make_shared<Reward>(RewardType::Coins, value, std::string());
}

std::string Balancing::GetOfferwallEntryCoinRewardString(
    Offerwall::OfferwallEntry offerwallEntry) const {
  const auto* row = FindRewardRow(OfferwallEntryReward, offerwallEntry);
  // The markers stay in this text, so a row can show ">+50" here while GetOfferwallEntryCoinReward
  // pays 50.
  return row ? row->Reward : "0";
}

const Offerwall::OfferwallCategoryEntries* Balancing::GetPreOfferwallOfferArea(
    OfferwallCategoryType offerwallType) const {
  const bool iPhone = engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
  // Two kinds of absence are kept apart: a null area means the type matched no case and is logged,
  // while a pointer to an empty optional means there is no row for this platform and returns null
  // silently.
  const std::optional<Offerwall::OfferwallCategoryEntries>* area = nullptr;
  switch (offerwallType) {
    case OfferwallCategoryType::BestOfferHorizontal:
      area = iPhone ? &OfferwallOfferHorizontalAreasIOS : &OfferwallOfferHorizontalAreasAndroid;
      break;
    case OfferwallCategoryType::BestOfferVertical:
      area = iPhone ? &OfferwallOfferVerticalAreasIOS : &OfferwallOfferVerticalAreasAndroid;
      break;
  }
  if (!area) {
    engine::Log::Error("Balancing | GetPreOfferwallOfferArea: offerwall type " +
                       std::to_string(static_cast<int>(offerwallType)) + " is not implemented");
    return nullptr;
  }
  // The first star follows the pointer and the second opens the optional, so the caller gets the
  // address of the row inside this object, not a copy.
  return area->has_value() ? &**area : nullptr;
}

bool Balancing::IsInPreOfferwallActive(Offerwall::OfferwallEntry type,
                                       OfferwallCategoryType offerwallType) const {
  // Position 0 is the first task and counts as present, hence the test against 0 and not above it.
  return GetPositionInOfferwall(type, offerwallType) >= 0;
}

int Balancing::GetPositionInOfferwall(Offerwall::OfferwallEntry type,
                                      OfferwallCategoryType offerwallType) const {
  const auto* area = GetPreOfferwallOfferArea(offerwallType);
  // -1 stands for a missing area as well as for an entry that is not in it; otherwise the result
  // counts from 0, so the third task gives 2.
  if (!area) return -1;
  const auto& tasks = area->OfferwallTasks;
  const auto it = std::find(tasks.begin(), tasks.end(), type);
  return it == tasks.end() ? -1 : static_cast<int>(it - tasks.begin());
}

bool Balancing::CanShowVideoAfterDailyReward() const {
  // Every platform other than the iPhone player takes the Android value, the editor included.
  return engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer
             ? ShowVideoAfterDailyRewardIOS
             : ShowVideoAfterDailyRewardAndroid;
}

std::string Balancing::GetShareUrlFromPool() const {
  // Without this exit an empty pool would still be indexed below. The draw relies on Range leaving
  // out its upper bound: three addresses must give 0, 1 or 2.
  if (ShareServerUrlPool.empty()) return std::string();
  const int index = platform::Random::Range(0, static_cast<int>(ShareServerUrlPool.size()));
  return ShareServerUrlPool[static_cast<size_t>(index)];
}

}  // namespace com::ondrel::Velmora
