// The merged list of app-install offers from the partner feeds and the memory of the offers the
// player started, kept with the save game under "UsedAppOffers" and expired on load.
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

  static engine::Event<> OnAppOffersUpdated;

  // The merged list; the feeds own the records.
  std::vector<Offerwall::AppOfTheDayDataPtr> AppOffers;
  UsedAppOffers usedAppOffers;

  bool DownloadOffersAvailable() const { return !AppOffers.empty(); }

  // The used-offer memory in its field-name JSON form; no flush.
  void SaveValues();
  // Replaces the memory by the stored one (when present) and drops entries at least
  // HoursTillUsedAppOffersGetAvailableAgain hours old on the app clock.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
