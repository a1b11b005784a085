/*
 * Reads a paged, signed offer feed in one coroutine and sorts its offers into two lists: the valid
 * ones, and those that also pass the free-download filter, one per title. For each page the
 * parameters are collected, sorted by key and hashed together with the API key. The answer's page
 * count decides how far the loop runs. The end of start-up and a later registration start the read
 * afresh with both lists emptied. A page that fails ends the read early: offers of earlier pages
 * stay listed, but the loaded event is not raised.
 */
#include "offers/FyberAPIController.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppOfTheDayController.h"
#include "offers/FyberController.h"
#include "offers/OfferFeedValues.h"
#include "platform/AppSettings.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Digest.h"
#include "platform/Localization.h"
#include "platform/WebRequest.h"
#include "server/UserServerCommunicationController.h"

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Offerwall::AppOfTheDayController;
using com::ondrel::Velmora::Offerwall::AppOfTheDayData;
using com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr;
using com::ondrel::Velmora::Offerwall::OfferFeedValues;
using com::ondrel::Velmora::Offerwall::OfferwallEntry;

FyberAPIController* FyberAPIController::Instance = nullptr;
engine::Event<> FyberAPIController::OnFyberOffersLoaded;

namespace {

constexpr const char* kTag = "FyberAPIController";

// A value as it stands, except the bytes that would end it, start another parameter or not
// survive in an address (space, "&", "=", "+", "#", "%", controls, non-ASCII).
std::string EscapeForQuery(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // The cast comes first because a signed char would make non-ASCII bytes negative, which would
    // upset both the range test and the digit lookup.
    const auto byte = static_cast<unsigned char>(c);
    const bool breaks =
        byte <= 0x20 || byte >= 0x7F || c == '&' || c == '=' || c == '+' || c == '#' || c == '%';
    if (!breaks) {
      out.push_back(c);
      continue;
    }
    out.push_back('%');
    // The upper four bits give the first digit and the lower four the second: "&" is 0x26 and
    // becomes "%26", a space becomes "%20".
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
  }
  return out;
}

const bool registered = engine::Statics::Register([] {
  FyberAPIController::Instance = nullptr;
  FyberAPIController::OnFyberOffersLoaded.Clear();
});

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A text member; a missing key or another JSON type keeps the field as it is.
void ReadText(const platform::JsonValue& obj, const char* key, std::string& field) {
  if (const auto* value = platform::Json::Find(obj, key); value && value->is_string())
    field = value->get<std::string>();
}

// "sign" and "register" anywhere in the teaser (so design and registered count too) mark offers
// that ask for an account, which the game does not advertise.
bool AsksForAnAccount(const std::string& description) {
  const std::string lower = Lower(description);
  return lower.find("sign") != std::string::npos || lower.find("register") != std::string::npos;
}

bool PassesDownloadFilter(const platform::JsonValue& offerData) {
  using T = FyberAPIController::FyberOfferTypes;
  std::vector<int> types;
  // A missing or malformed list leaves types empty, and the offer then fails the test for the two
  // required types.
  if (const auto* list = platform::Json::Find(offerData, "offer_types"); list && list->is_array()) {
    for (const auto& entry : *list) {
      if (const auto* id = platform::Json::Find(entry, "offer_type_id"); id && id->is_number())
        types.push_back(platform::Json::ToIntTruncated(*id));
    }
  }
  auto has = [&types](T type) {
    return std::find(types.begin(), types.end(), static_cast<int>(type)) != types.end();
  };
  // Both types are required; a free offer that is not a download is refused.
  if (!has(T::Free) || !has(T::Download)) return false;
  for (T excluded : {T::MobileSubscription, T::TrialSubscription, T::InformationRequest1,
                     T::InformationRequest2, T::Gambling, T::DataGeneration, T::Dating,
                     T::RewardedAction}) {
    // One excluded type is enough: an offer marked Free, Download and Gambling is refused despite
    // having the required pair.
    if (has(excluded)) return false;
  }
  return true;
}

}  // namespace

void FyberAPIController::Awake() {
  (void)registered;
  Instance = this;
}

void FyberAPIController::OnEnable() {
  subscriptions_ += com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe([this] {
    // Set once and kept across disabling, so that the registration handler repeats only a read
    // that start-up has already begun.
    appStartFinished_ = true;
    LoadFyberAPI();
  });
  // An install registered only after start-up has read the feed as unregistered; its offers
  // would credit no account.
  subscriptions_ += com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController::OnPlayerRegistered
                        .Subscribe([this](int) {
                          if (appStartFinished_) LoadFyberAPI();
                        });
}

void FyberAPIController::OnDisable() {
  // The handlers capture this and are added again by OnEnable, so none may stay behind.
  subscriptions_.Clear();
}

void FyberAPIController::OnDestroy() {
  // Leaves the pointer alone when a newer component has already taken it over.
  if (Instance == this) Instance = nullptr;
}

std::string FyberAPIController::BaseUrl() {
  return platform::AppSettings::GetString("fyberFeedUrl", "http://127.0.0.1:8470/fyber");
}

void FyberAPIController::LoadFyberAPI() {
  AllOffers.clear();
  DownloadOffers.clear();
  // A former read left running would go on appending its pages to the lists just emptied.
  if (fetch_) StopCoroutine(fetch_);
  fetch_ = StartCoroutine(FetchAllOffers(), "FetchAllOffers");
}

void FyberAPIController::StartSupport() {
  // ReadPage fills supportUrl from the feed, so there may be nothing to open before a page has
  // been read.
  if (supportUrl.empty()) return;
  OfferFeedValues::OpenWebLink(supportUrl, kTag);
}

std::vector<FyberAPIController::Parameter> FyberAPIController::RequestParameters(bool showOnlyApps,
                                                                                 int page) const {
  const GameState* state = GameState::Instance;
  const int userId = state ? state->UserIdFromServer : GameState::UnregisteredUserId;
  std::string osVersion;
  // A negative level means that none is known; the fixed text is then sent so that os_version is
  // still present.
  if (const int level = platform::Device::ApiLevel(); level >= 0) {
    osVersion = std::to_string(level);
  } else {
    osVersion = "4.4";
    engine::Log::Warning(
        "Error while trying to detect AndroidOS version: no Android API level on this platform");
  }
  // The time is part of the signed text, so parameters collected a second later give a different
  // digest.
  const int64_t now = com::ondrel::Velmora::Scripts::Helpers::UnixTimestampFromDateTime(
      platform::DateTime::UtcNow());
  std::vector<Parameter> parameters{
      {"appid", com::ondrel::Velmora::Quiz::FyberController::AppId()},
      {"uid", std::to_string(userId)},
      {"locale", Lower(platform::Localization::CurrentLanguageCode())},
      {"os_version", osVersion},
      {"timestamp", std::to_string(now)},
  };
  // Both ids travel as one comma-separated value. EscapeForQuery leaves the comma alone, so the
  // address shows the same text that is signed.
  if (showOnlyApps) {
    parameters.emplace_back("offer_types", std::to_string(static_cast<int>(FyberOfferTypes::Free)) +
                                               "," +
                                               std::to_string(static_cast<int>(FyberOfferTypes::Download)));
  }
  // Without a GameState the parameter stays in the list with an empty value rather than being left
  // out, and is signed that way.
  parameters.emplace_back("google_ad_id", state ? state->DeviceId : std::string());
  parameters.emplace_back("google_ad_id_limited_tracking_enabled",
                          state && state->IsGoogleAdIdLimitTrackingEnabled ? "true" : "false");
  parameters.emplace_back("page", std::to_string(page));
  return parameters;
}

std::string FyberAPIController::QueryText(std::vector<Parameter> parameters, bool forAddress) {
  // Sorting makes the signed text independent of the order in which RequestParameters adds its
  // entries: appid comes first and uid last. Equal keys would keep their given order.
  std::stable_sort(parameters.begin(), parameters.end(),
                   [](const Parameter& a, const Parameter& b) { return a.first < b.first; });
  std::string query;
  for (const auto& [key, value] : parameters) {
    query += key;
    query += '=';
    query += forAddress ? EscapeForQuery(value) : value;
    // The last pair gets its "&" too, as in "page=1&uid=42&". Both callers rely on it: one appends
    // "hashkey=" directly, the other the API key.
    query += '&';
  }
  return query;
}

std::string FyberAPIController::HashKey(const std::string& queryText, const std::string& apiKey) {
  // The key follows the closing "&" of the query text with nothing in between; any change to that
  // text changes the digest.
  return platform::Digest::SHA1(queryText + apiKey);
}

std::string FyberAPIController::BuildURLWithParameters(bool showOnlyApps, int page) const {
  // The partner signs the values as they stand, so the digest is over the plain text; the
  // address carries that same text (escaped only where a value could not stand in a query).
  // The key itself never travels.
  const auto parameters = RequestParameters(showOnlyApps, page);
  // Both texts come from the one parameter list above. Collecting the parameters twice could pick
  // up a later timestamp and sign something other than what is sent.
  return BaseUrl() + RequestPath + "?" + QueryText(parameters, true) + "hashkey=" +
         HashKey(QueryText(parameters), com::ondrel::Velmora::Quiz::FyberController::ApiKey());
}

AppOfTheDayDataPtr FyberAPIController::ReadOffer(const platform::JsonValue& offerData,
                                                 bool filterNonFreeApps, bool /*hasToBeGameApp*/) {
  if (!offerData.is_object()) return nullptr;
  // Runs before a record is built. With the filter off, the offer's types play no part.
  if (filterNonFreeApps && !PassesDownloadFilter(offerData)) return nullptr;
  auto offer = std::make_shared<AppOfTheDayData>();
  offer->OfferwallType = OfferwallEntry::Fyber;
  ReadText(offerData, "title", offer->Title);
  ReadText(offerData, "link", offer->URL);
  // The icon address sits one level down, under "hires" of the thumbnail object; without it the
  // icon stays empty.
  if (const auto* thumbnail = platform::Json::Find(offerData, "thumbnail"))
    ReadText(*thumbnail, "hires", offer->IconURL);
  if (const auto* id = platform::Json::Find(offerData, "offer_id")) {
    // Must precede the payout, whose out-of-range log line names the offer by this id.
    offer->OfferID = OfferFeedValues::OfferIdText(*id);
    offer->AdvertID = offer->OfferID;
  }
  // Only a JSON number counts, and it goes to CoinFigure without a conversion rate. A payout of
  // another type leaves the reward fields at their defaults, while a refused figure drops the
  // offer.
  if (const auto* payout = platform::Json::Find(offerData, "payout"); payout && payout->is_number()) {
    const auto coins = OfferFeedValues::CoinFigure(payout->get<double>());
    if (!coins) {
      OfferFeedValues::LogPayoutOutOfRange(kTag, offer->OfferID, payout->get<double>());
      return nullptr;
    }
    offer->RewardValue = *coins;
    offer->FyberPayout = offer->RewardValue;
    offer->RewardType = 1;
  }
  ReadText(offerData, "teaser", offer->Description);
  // Applies whether or not the download filter is on, so such offers reach neither list.
  if (AsksForAnAccount(offer->Description)) return nullptr;
  offer->ShowReward = true;
  return offer;
}

void FyberAPIController::ReadPage(const platform::JsonValue& answer) {
  if (const auto* information = platform::Json::Find(answer, "information");
      information && information->is_object()) {
    if (const auto* support = platform::Json::Find(*information, "support_url");
        support && support->is_string()) {
      // Each page that carries the address overwrites it, so the last one read wins.
      supportUrl = support->get<std::string>();
    }
  }
  const auto* offers = platform::Json::Find(answer, "offers");
  if (!offers || !offers->is_array()) return;
  for (const auto& entry : *offers) {
    // Each entry is read twice, without and with the download filter, so an offer in both lists
    // has two separate records and a change to one does not show in the other.
    if (auto offer = ReadOffer(entry, false);
        offer && AppOfTheDayController::ValidateCurrentAppOfTheDay(*offer)) {
      AllOffers.push_back(std::move(offer));
    }
    auto download = ReadOffer(entry, true);
    if (!download || !AppOfTheDayController::ValidateCurrentAppOfTheDay(*download)) continue;
    // Compares exact titles across the pages read so far, and the first offer wins: a title seen
    // on page 1 is skipped when page 2 brings it again. AllOffers keeps such repeats.
    const bool listed = std::any_of(DownloadOffers.begin(), DownloadOffers.end(),
                                    [&](const AppOfTheDayDataPtr& o) { return o->Title == download->Title; });
    if (!listed) DownloadOffers.push_back(std::move(download));
  }
}

engine::Routine FyberAPIController::FetchAllOffers() {
  // Without the key no request could be signed, so the read ends before the first page.
  if (BaseUrl().empty() || com::ondrel::Velmora::Quiz::FyberController::ApiKey().empty()) {
    engine::Log::Warning(std::string(kTag) +
                         " | The offer feed's address or key is not configured; no app offers");
    co_return;
  }
  // Serves only until the first answer brings the real count; it must be at least 1 for page 1 to
  // be asked for.
  int pageCount = InitialPageCount;
  for (int page = 1; page <= pageCount; ++page) {
    // Built anew for each page, since the page number and the time are both part of the signed
    // text.
    auto request = platform::WebRequest::Get(BuildURLWithParameters(true, page));
    request->Send();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
      engine::Log::Warning(std::string(kTag) + " | Request Error: " + request->Error());
      co_return;
    }
    platform::JsonValue answer;
    // Unparsable text and a missing "pages" key both end as a null pointer and share the exit
    // below. The pointer comes from answer, which must stay alive and unchanged until the count is
    // taken from it.
    const auto* pages = platform::Json::TryParseObject(request->Text(), answer)
                            ? platform::Json::Find(answer, "pages")
                            : nullptr;
    if (!pages || !pages->is_number()) {
      engine::Log::Warning(std::string(kTag) + " | The feed's answer has no page count; read ended");
      co_return;
    }
    ReadPage(answer);
    // Taken from each answer, so the range can grow or shrink during the read: a count of 3 on
    // page 1 leads on to pages 2 and 3, while a count of 0 ends the loop after this page.
    pageCount = platform::Json::ToIntTruncated(*pages);
  }
  // Reached only when the loop has run out without a failed page, so handlers see both lists
  // complete.
  OnFyberOffersLoaded.Raise();
}
