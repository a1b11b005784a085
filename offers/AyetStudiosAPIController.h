// Reader of the second partner's app-offer feed: asks an echo service for the device's public
// address, then reads the feed for that address and keeps its complete offers, which the
// merged app-offer list draws from.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "offers/AppOfTheDayData.h"
#include "platform/Json.h"

class AyetStudiosAPIController : public engine::Component {
 public:
  using OfferList = std::vector<com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr>;

  static constexpr const char* RequestPath = "/offers/live/get/";
  // Seconds between two looks at a running request.
  static constexpr double PollSeconds = 0.1;
  // Payouts below this many dollars are no payout.
  static constexpr double MinimumPayoutUsd = 0.0001;

  static AyetStudiosAPIController* Instance;
  // Raised after a read whose echo and feed requests both succeeded.
  static engine::Event<> OnOffersLoaded;

  OfferList DownloadOffers;
  bool DownloadOffersAvailable() const { return !DownloadOffers.empty(); }

  // Settings: "ayetFeedUrl" (base address), "ayetPlacementKey" (32 hex digits, no built-in
  // value) and "publicIpEchoUrl" (answers with the caller's public address as plain text).
  static std::string BaseUrl();
  static std::string PlacementKey();
  static std::string EchoUrl();

  // Empties the list and reads the feed again; a read still running is dropped. Runs when
  // start-up finishes and after an account switch.
  void LoadAPI();

  // The feed address for that public address, every value percent-encoded.
  static std::string BuildURLWithParameters(const std::string& publicAddress, bool showOnlyApps);
  // One "offers" entry as an offer record; none when the teaser test rejects it.
  static com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr ReadOffer(
      const platform::JsonValue& offerData);
  // Takes the answer's complete offers into the list.
  void ReadAnswer(const platform::JsonValue& answer);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine FetchAllOffers();

  engine::RoutineHandle fetch_;
  engine::Subscriptions subscriptions_;
};
