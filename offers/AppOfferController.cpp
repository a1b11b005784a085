/*
 * Merges the download offers of two partner feeds into AppOffers, leaving out offers the player
 * has already started. App start, each finished feed read and each started offer lead to
 * LoadAppOffers, which builds the list anew and then raises OnAppOffersUpdated. Started offers
 * live in usedAppOffers; LoadValues fills that memory and asks for one expiry pass, which
 * HandleOnTick runs as soon as the clock has a time. Nothing here calls SaveValues or LoadValues,
 * so a started offer outlasts the run only when the owner of the save cycle calls them.
 */
#include "offers/AppOfferController.h"

#include <algorithm>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AyetStudiosAPIController.h"
#include "offers/FyberAPIController.h"
#include "offers/OfferFeedValues.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "offers/UIGameOffersManager.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UIQuizAppOffer.h"

namespace com::ondrel::Velmora::Scripts {

AppOfferController* AppOfferController::Instance = nullptr;
engine::Event<> AppOfferController::OnAppOffersUpdated;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  AppOfferController::Instance = nullptr;
  AppOfferController::OnAppOffersUpdated.Clear();
});

constexpr const char* kTag = "AppOfferController";

// Falls back to default-built values while no Balancing exists, so callers need no null test. The
// instance is looked up on each call, so a rebuild uses the values in force at that moment.
const BalancingValues& Tuning() {
  static const BalancingValues defaults{};
  return Balancing::Instance ? *Balancing::Instance : defaults;
}

// Entries stored with the offer id as a number still read, as that number's exact text.
void ReadNumericOfferIds(platform::JsonValue& stored) {
  // Anything but an object with an "AppOffers" array is left untouched for FromJson to deal with.
  auto* offers = stored.is_object() && stored.contains("AppOffers") ? &stored["AppOffers"] : nullptr;
  if (!offers || !offers->is_array()) return;
  for (auto& entry : *offers) {
    if (!entry.is_object() || !entry.contains("OfferId")) continue;
    auto& id = entry["OfferId"];
    // Changed in place, so this has to run before FromJson reads the entries; ids already stored
    // as text stay as they are.
    if (id.is_number()) id = Offerwall::OfferFeedValues::OfferIdText(id);
  }
}

}  // namespace

void AppOfferController::Awake() {
  Instance = this;
}

void AppOfferController::OnEnable() {
  subscriptions_ += AppStartController::OnAppStartFinished.Subscribe([this] { LoadAppOffers(); });
  // A feed that reads again (after an account switch) brings links with the new user id, so
  // every finished read rebuilds, not only a feed's first.
  subscriptions_ += ::FyberAPIController::OnFyberOffersLoaded.Subscribe([this] { LoadAppOffers(); });
  subscriptions_ += ::AyetStudiosAPIController::OnOffersLoaded.Subscribe([this] { LoadAppOffers(); });
  subscriptions_ += UI::UIGameOffersManager::OnAppOfferStarted.Subscribe(
      [this](const Offerwall::AppOfTheDayDataPtr& offer) { TrackUsedAppOffer(offer.get()); });
  subscriptions_ += Quiz::UIQuizAppOffer::OnQuizAppOfferStarted.Subscribe(
      [this](const Offerwall::AppOfTheDayData* offer) { TrackUsedAppOffer(offer); });
  subscriptions_ += Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Subscribe(
      [this](const Offerwall::AppOfTheDayDataPtr& offer) { TrackUsedAppOffer(offer.get()); });
  // Ticks arrive only while the component is enabled, so a held-back expiry also waits for that.
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTick(); });
}

void AppOfferController::OnDisable() {
  subscriptions_.Clear();
}

void AppOfferController::OnDestroy() {
  // An instance that has already been replaced must not clear its successor's pointer.
  if (Instance == this) Instance = nullptr;
}

// The order of the feeds decides duplicates: an offer in both is listed with the Fyber record,
// because AddAppOffer refuses the later one. A feed that is switched off, absent or without offers
// adds nothing, and its fetched flag keeps its earlier value.
void AppOfferController::LoadAppOffers() {
  AppOffers.clear();
  if (Tuning().FyberAppOffersEnabled) {
    if (auto* feed = ::FyberAPIController::Instance; feed && feed->OffersAvailable()) {
      fetchedFyberOffers = true;
      for (const auto& offer : feed->DownloadOffers) AddAppOffer(offer);
    }
  }
  if (Tuning().AyetStudiosAppOffersEnabled) {
    if (auto* feed = ::AyetStudiosAPIController::Instance; feed && feed->DownloadOffersAvailable()) {
      fetchedAyeTStudiosOffers = true;
      for (const auto& offer : feed->DownloadOffers) AddAppOffer(offer);
    }
  }
  OnAppOffersUpdated.Raise();
}

void AppOfferController::AddAppOffer(const Offerwall::AppOfTheDayDataPtr& appOffer) {
  if (!appOffer || HasUsedOfferBefore(*appOffer) || HasAlreadyListedOffer(*appOffer)) return;
  AppOffers.push_back(appOffer);
}

bool AppOfferController::HasUsedOfferBefore(const Offerwall::AppOfTheDayData& appOffer) const {
  return std::any_of(usedAppOffers.AppOffers.begin(), usedAppOffers.AppOffers.end(),
                     [&](const TrackedAppOffer& used) { return used.CompareTo(&appOffer) == 0; });
}

bool AppOfferController::HasAlreadyListedOffer(const Offerwall::AppOfTheDayData& appOffer) const {
  // The temporary entry exists for its CompareTo, so both tests share one idea of "the same
  // offer". Offer records carry no time, so the 0 is only a filler.
  const TrackedAppOffer tracked(appOffer, 0);
  return std::any_of(AppOffers.begin(), AppOffers.end(), [&](const auto& listed) {
    return tracked.CompareTo(listed.get()) == 0;
  });
}

void AppOfferController::TrackUsedAppOffer(const Offerwall::AppOfTheDayData* appOfferData) {
  if (!appOfferData) return;
  // Without a time the entry would carry a date near year 1 and expire at once; it is
  // stamped when the clock is set.
  const int64_t stamp =
      TimeController::IsClockSet()
          ? Helpers::UnixTimestampFromDateTime(TimeController::CurrentServerUTCTime())
          : TrackedAppOffer::UnsetTimestamp;
  // The entry must exist before the rebuild, since HasUsedOfferBefore is what keeps the offer out
  // of the new list. It is in memory only until SaveValues runs.
  usedAppOffers.AppOffers.emplace_back(*appOfferData, stamp);
  LoadAppOffers();
}

void AppOfferController::SaveValues() {
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(platform::ToJson(usedAppOffers)));
}

// Without a stored key the current memory stays; with unreadable text it is replaced by an empty
// one.
void AppOfferController::LoadValues() {
  if (!platform::PlayerPrefs::HasKey(SaveKey)) return;
  UsedAppOffers stored;
  platform::JsonValue json;
  if (platform::Json::TryParseObject(platform::PlayerPrefs::GetString(SaveKey), json)) {
    ReadNumericOfferIds(json);
    platform::FromJson(json, stored).LogDropped(kTag);
  } else {
    engine::Log::Warning(std::string(kTag) + " | Unreadable UsedAppOffers; starting with no used offers");
  }
  usedAppOffers = std::move(stored);
  // With the clock set, the call below expires old entries at once; otherwise the flag stays up
  // until a later tick finds a time.
  expiryPending_ = true;
  HandleOnTick();
}

bool AppOfferController::RemoveExpiredOffers() {
  const double hours = Tuning().HoursTillUsedAppOffersGetAvailableAgain;
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  const auto removed = std::erase_if(usedAppOffers.AppOffers, [&](const TrackedAppOffer& offer) {
    return offer.UnixTimestamp != TrackedAppOffer::UnsetTimestamp &&
           (now - offer.CreationDate()).TotalHours() >= hours;
  });
  return removed > 0;
}

void AppOfferController::HandleOnTick() {
  if (!TimeController::IsClockSet()) return;
  const int64_t now = Helpers::UnixTimestampFromDateTime(TimeController::CurrentServerUTCTime());
  // Stamping comes before the expiry pass. Such an entry counts its hours from this tick, not from
  // the moment the offer was started.
  for (TrackedAppOffer& offer : usedAppOffers.AppOffers) {
    if (offer.UnixTimestamp == TrackedAppOffer::UnsetTimestamp) offer.UnixTimestamp = now;
  }
  if (!expiryPending_) return;
  // One pass per LoadValues: an entry that grows too old later in the run stays until the next
  // load. In the condition below the removal must stand first, or entries would not be dropped
  // while no feed has contributed.
  expiryPending_ = false;
  // Once a feed has contributed, an offer that became available again shows at once.
  if (RemoveExpiredOffers() && (fetchedFyberOffers || fetchedAyeTStudiosOffers)) LoadAppOffers();
}

}  // namespace com::ondrel::Velmora::Scripts
