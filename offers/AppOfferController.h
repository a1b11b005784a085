// The one list of app-install offers the player is shown: the main partner's download offers,
// then the second partner's, without duplicates and without offers the player started within
// the last hours. Started offers are remembered under "UsedAppOffers" and expire on load.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/AppOfTheDayData.h"
#include "offers/UsedAppOffers.h"

namespace com::ondrel::Velmora::Scripts {

class AppOfferController : public engine::Component {
 public:
  static AppOfferController* Instance;

  static constexpr const char* SaveKey = "UsedAppOffers";

  // Raised at the end of every rebuild, also when the list is empty.
  static engine::Event<> OnAppOffersUpdated;

  // The merged list; the feeds own the records.
  std::vector<Offerwall::AppOfTheDayDataPtr> AppOffers;
  UsedAppOffers usedAppOffers;
  // A rebuild took in that feed's offers.
  bool fetchedFyberOffers = false;
  bool fetchedAyeTStudiosOffers = false;

  bool DownloadOffersAvailable() const { return !AppOffers.empty(); }

  // Rebuilds the list from both feeds and raises OnAppOffersUpdated.
  void LoadAppOffers();
  // Remembers the offer as started, stamped with the app clock (or once the clock is set), and
  // rebuilds the list without it. Every start adds an entry.
  void TrackUsedAppOffer(const Offerwall::AppOfTheDayData* appOfferData);

  bool HasUsedOfferBefore(const Offerwall::AppOfTheDayData& appOffer) const;
  bool HasAlreadyListedOffer(const Offerwall::AppOfTheDayData& appOffer) const;

  // The used-offer memory in its field-name JSON form; no flush.
  void SaveValues();
  // Replaces the memory by the stored one (when present) and, once the app clock has a time,
  // drops entries at least HoursTillUsedAppOffersGetAvailableAgain hours old.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddAppOffer(const Offerwall::AppOfTheDayDataPtr& appOffer);
  // Drops expired entries; false when nothing was dropped.
  bool RemoveExpiredOffers();
  // Once the clock is set: stamps entries made without a time and runs a held-back expiry.
  void HandleOnTick();

  bool expiryPending_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
