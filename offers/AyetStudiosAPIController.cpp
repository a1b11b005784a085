/*
 * Reads an app-offer feed in one coroutine: it checks the settings, asks the echo service for the
 * public address, puts that address into the feed query and turns the answer into offer records.
 * The end of start-up starts a read and a later registration starts it again, each time emptying
 * the list and stopping the former routine first. A missing setting or failed request logs a
 * warning and ends the read without the loaded event. An answer from which no offer is kept still
 * raises it, so handlers must expect an empty list.
 */
#include "offers/AyetStudiosAPIController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppOfTheDayController.h"
#include "offers/OfferFeedValues.h"
#include "platform/AppSettings.h"
#include "platform/WebRequest.h"
#include "server/UserServerCommunicationController.h"

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::BalancingValues;
using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::Offerwall::AppOfTheDayController;
using com::ondrel::Velmora::Offerwall::AppOfTheDayData;
using com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr;
using com::ondrel::Velmora::Offerwall::OfferFeedValues;
using com::ondrel::Velmora::Offerwall::OfferwallEntry;

AyetStudiosAPIController* AyetStudiosAPIController::Instance = nullptr;
engine::Event<> AyetStudiosAPIController::OnOffersLoaded;

namespace {

const bool registered = engine::Statics::Register([] {
  AyetStudiosAPIController::Instance = nullptr;
  AyetStudiosAPIController::OnOffersLoaded.Clear();
});

constexpr const char* kTag = "AyetStudiosAPIController";

// A missing key or another JSON type leaves the field as it was, so callers can test for an empty
// text afterwards.
void ReadText(const platform::JsonValue& obj, const char* key, std::string& field) {
  if (const auto* value = platform::Json::Find(obj, key); value && value->is_string())
    field = value->get<std::string>();
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters because tolower is undefined for negative values, which
  // the bytes of non-ASCII text can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The dollar payout: a JSON number, or a text that is wholly a number in the invariant form.
bool ReadPayout(const platform::JsonValue& value, double& payout) {
  if (value.is_number()) {
    payout = value.get<double>();
    return std::isfinite(payout);
  }
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  const char* end = text.data() + text.size();
  // The parse must reach the end of the text: "1.25" is taken, while "1.25 USD" stops at the blank
  // and is refused. The finite test is needed because from_chars also accepts "inf" and "nan". A
  // refused text may already have written payout, so callers must go by the return value.
  const auto [ptr, ec] = std::from_chars(text.data(), end, payout);
  return ec == std::errc() && ptr == end && std::isfinite(payout);
}

bool Failed(const platform::WebRequest& request) {
  return request.IsNetworkError() || request.IsHttpError();
}

}  // namespace

void AyetStudiosAPIController::Awake() {
  (void)registered;
  Instance = this;
}

void AyetStudiosAPIController::OnEnable() {
  subscriptions_ += com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe([this] {
    // Stays set across disabling, and lets the registration handler leave registrations during
    // start-up to the read started here.
    appStartFinished_ = true;
    LoadAPI();
  });
  // An install registered only after start-up has read the feed as unregistered; its links
  // would carry no account.
  subscriptions_ += com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController::OnPlayerRegistered
                        .Subscribe([this](int) {
                          if (appStartFinished_) LoadAPI();
                        });
}

void AyetStudiosAPIController::OnDisable() {
  subscriptions_.Clear();
}

void AyetStudiosAPIController::OnDestroy() {
  // A component that has been replaced must not clear its successor's pointer.
  if (Instance == this) Instance = nullptr;
}

std::string AyetStudiosAPIController::BaseUrl() {
  return platform::AppSettings::GetString("ayetFeedUrl", "http://127.0.0.1:8470/ayet");
}

std::string AyetStudiosAPIController::PlacementKey() {
  // Has no fallback argument; an empty key makes FetchAllOffers end before it sends a request.
  return platform::AppSettings::GetString("ayetPlacementKey");
}

std::string AyetStudiosAPIController::EchoUrl() {
  return platform::AppSettings::GetString("publicIpEchoUrl", "http://127.0.0.1:8470/ip");
}

void AyetStudiosAPIController::LoadAPI() {
  // The list is emptied at once rather than when the answer arrives, so no offers are available
  // while a read is running.
  DownloadOffers.clear();
  // Two reads running side by side would both append to DownloadOffers, and ReadAnswer does not
  // look for duplicates.
  if (fetch_) StopCoroutine(fetch_);
  fetch_ = StartCoroutine(FetchAllOffers(), "FetchAllOffers");
}

std::string AyetStudiosAPIController::BuildURLWithParameters(const std::string& publicAddress,
                                                             bool showOnlyApps) {
  const GameState* state = GameState::Instance;
  // RequestPath brings the slashes on both sides, so the placement key becomes the last path
  // segment and the rest are query parameters. Without a GameState the gaid is sent empty and the
  // tracking limit as 0.
  std::string url = BaseUrl() + RequestPath + OfferFeedValues::PercentEncode(PlacementKey()) +
                    "?ip=" + OfferFeedValues::PercentEncode(publicAddress) + "&platform=android" +
                    "&gaid=" + OfferFeedValues::PercentEncode(state ? state->DeviceId : "") +
                    "&gaid_limited_tracking=" +
                    (state && state->IsGoogleAdIdLimitTrackingEnabled ? "1" : "0");
  if (showOnlyApps) url += "&conversion_type[]=cpi";
  return url;
}

AppOfTheDayDataPtr AyetStudiosAPIController::ReadOffer(const platform::JsonValue& offerData) {
  if (!offerData.is_object()) return nullptr;
  auto offer = std::make_shared<AppOfTheDayData>();
  offer->OfferwallType = OfferwallEntry::AyeTStudios;
  ReadText(offerData, "name", offer->Title);
  std::string link;
  ReadText(offerData, "tracking_link", link);
  // Without a tracking link there is nothing to open; the user id alone is no link.
  if (!link.empty()) {
    const int userId =
        GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
    // Joined with "&", so the link is expected to carry a query already; user id 42 adds
    // "&user_id=42".
    offer->URL = link + "&user_id=" + std::to_string(userId);
  }
  ReadText(offerData, "icon", offer->IconURL);
  if (const auto* id = platform::Json::Find(offerData, "id")) {
    // Read before the payout because the out-of-range log line names the offer by this id.
    offer->OfferID = OfferFeedValues::OfferIdText(*id);
    offer->AdvertID = offer->OfferID;
  }
  double payout = 0;
  // A missing or unreadable payout leaves the reward fields at their defaults and the offer goes
  // on; only a figure that CoinFigure refuses drops it here.
  if (const auto* value = platform::Json::Find(offerData, "payout_usd");
      value && ReadPayout(*value, payout)) {
    // Without a Balancing instance the rate comes from a default-constructed BalancingValues, so
    // the payout can still be converted.
    const int rate = Balancing::Instance ? Balancing::Instance->AyeTStudiosConversionRate
                                         : BalancingValues{}.AyeTStudiosConversionRate;
    // With a rate of 1000, a payout of 0.25 dollars hands 250 to CoinFigure.
    const auto coins = OfferFeedValues::CoinFigure(payout * rate);
    if (!coins) {
      OfferFeedValues::LogPayoutOutOfRange(kTag, offer->OfferID, payout);
      return nullptr;
    }
    offer->RewardType = 1;
    // The test looks at the magnitude in dollars, not at the coins: 0 and 0.00005 both store -1,
    // while exactly 0.0001 keeps its coin figure.
    offer->RewardValue = std::abs(payout) < MinimumPayoutUsd ? -1 : *coins;
    offer->FyberPayout = offer->RewardValue;
  }
  ReadText(offerData, "conversion_instructions", offer->Description);
  // The test runs on a lower-case copy, so the stored description keeps its spelling. It matches
  // inside words too: "Design your city" contains "sign" and is dropped.
  const std::string lower = Lower(offer->Description);
  if (lower.find("sign") != std::string::npos || lower.find("register") != std::string::npos)
    return nullptr;
  offer->ShowReward = true;
  return offer;
}

void AyetStudiosAPIController::ReadAnswer(const platform::JsonValue& answer) {
  const auto* offers = platform::Json::Find(answer, "offers");
  if (!offers || !offers->is_array()) return;
  for (const auto& entry : *offers) {
    // Entries are judged one by one, so a rejected one does not cost the others. Validation comes
    // after ReadOffer because that method lets through records whose texts are still empty.
    if (auto offer = ReadOffer(entry);
        offer && AppOfTheDayController::ValidateCurrentAppOfTheDay(*offer)) {
      DownloadOffers.push_back(std::move(offer));
    }
  }
}

engine::Routine AyetStudiosAPIController::FetchAllOffers() {
  // Checked before the first request, so an unconfigured feed causes no traffic, not even to the
  // echo service.
  if (BaseUrl().empty() || PlacementKey().empty() || EchoUrl().empty()) {
    engine::Log::Warning(std::string(kTag) +
                         " | The offer feed's address or placement is not configured; no app offers");
    co_return;
  }
  const engine::WaitForSeconds poll{PollSeconds};
  auto echo = platform::WebRequest::Get(EchoUrl());
  echo->Send();
  while (!echo->IsDone()) co_await poll;
  // A finished request may still have failed, so this test comes before its text is used.
  if (Failed(*echo)) {
    engine::Log::Warning("Request Error: " + echo->Error());
    co_return;
  }
  // A successful answer may still hold something other than an address, such as an HTML page; this
  // keeps it out of the feed query.
  const auto address = OfferFeedValues::PublicAddress(echo->Text());
  if (!address) {
    engine::Log::Warning(std::string(kTag) +
                         " | The echo service did not answer with an IP address; no app offers");
    co_return;
  }
  auto feed = platform::WebRequest::Get(BuildURLWithParameters(*address, true));
  feed->Send();
  while (!feed->IsDone()) co_await poll;
  if (Failed(*feed)) {
    engine::Log::Warning("Request Error: " + feed->Error());
    co_return;
  }
  ReadAnswer(platform::Json::ParseObject(feed->Text()));
  // Comes after ReadAnswer so that handlers find the list filled.
  OnOffersLoaded.Raise();
}
