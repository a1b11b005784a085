// Reader of the main offer partner's app-offer feed: a signed, paged GET whose offers become
// the shared offer records. Keeps every complete offer read and the free-download offers, which
// the merged app-offer list draws from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "offers/AppOfTheDayData.h"
#include "platform/Json.h"

class FyberAPIController : public engine::Component {
 public:
  using OfferList = std::vector<com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr>;
  using Parameter = std::pair<std::string, std::string>;

  // The partner's offer-type ids as "offer_type_id" carries them.
  enum class FyberOfferTypes : int {
    MobileSubscription = 100,
    Download = 101,
    TrialSubscription = 102,
    Shopping = 103,
    InformationRequest1 = 104,
    InformationRequest2 = 105,
    Gaming = 106,
    Gambling = 107,
    DataGeneration = 108,
    Games = 109,
    Survey = 110,
    Dating = 111,
    Free = 112,
    Video = 113,
    RewardedAction = 114,
  };

  static constexpr const char* RequestPath = "/feed/v1/offers.json";
  // Pages asked for until the first answer tells how many there are.
  static constexpr int InitialPageCount = 10;

  static FyberAPIController* Instance;
  // Raised once per read, after the last page.
  static engine::Event<> OnFyberOffersLoaded;

  // Every complete offer of every page read, duplicates included.
  OfferList AllOffers;
  // The complete free-download offers, at most one per title.
  OfferList DownloadOffers;
  // The support address the feed reported last; empty until a page carries one.
  std::string supportUrl;

  bool OffersAvailable() const { return !AllOffers.empty(); }
  bool DownloadOffersAvailable() const { return !DownloadOffers.empty(); }

  // The feed's base address, the "fyberFeedUrl" setting (built in: the devserver on loopback).
  static std::string BaseUrl();

  // Empties both lists and reads the feed again; a read still running is dropped, so its
  // later pages never reach the lists. Runs when start-up finishes and after an account switch.
  void LoadFyberAPI();
  // Opens the support address in the system browser when there is one.
  void StartSupport();

  // The address of one page, signed with the partner's feed key.
  std::string BuildURLWithParameters(bool showOnlyApps, int page) const;
  // Every parameter of one page request, before ordering and signing.
  std::vector<Parameter> RequestParameters(bool showOnlyApps, int page) const;
  // "key=value&" for each parameter in ascending key order, ending with "&". The signed text
  // holds the values as they stand; forAddress escapes the few bytes that cannot stand in an
  // address, so for plain values both texts are the same.
  static std::string QueryText(std::vector<Parameter> parameters, bool forAddress = false);
  // 40 lower-case hex digits of SHA-1 over the query text followed by the key.
  static std::string HashKey(const std::string& queryText, const std::string& apiKey);

  // One "offers" entry as an offer record; none when the download filter or the teaser test
  // rejects it. hasToBeGameApp is not used.
  static com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr ReadOffer(
      const platform::JsonValue& offerData, bool filterNonFreeApps, bool hasToBeGameApp = false);
  // Takes one page's offers and support address into the lists.
  void ReadPage(const platform::JsonValue& answer);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine FetchAllOffers();

  engine::RoutineHandle fetch_;
  // Start-up has read the feed; a registration after it reads the feed again.
  bool appStartFinished_ = false;
  engine::Subscriptions subscriptions_;
};
