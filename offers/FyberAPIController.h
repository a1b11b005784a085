// Reader of the main offer partner's app-offer feed: keeps every offer read and the free-download
// offers, which the post-quiz offer and the merged app-offer list draw from.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/AppOfTheDayData.h"

class FyberAPIController : public engine::Component {
 public:
  using OfferList = std::vector<com::ondrel::Velmora::Offerwall::AppOfTheDayDataPtr>;

  static FyberAPIController* Instance;
  // Raised once per read, after the last page.
  static engine::Event<> OnFyberOffersLoaded;

  OfferList AllOffers;
  OfferList DownloadOffers;

  bool OffersAvailable() const { return !AllOffers.empty(); }
  bool DownloadOffersAvailable() const { return !DownloadOffers.empty(); }

  // Empties both lists and reads the feed again; runs when start-up finishes and after an
  // account switch.
  void LoadFyberAPI();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FetchAllOffers();

  engine::Subscriptions subscriptions_;
};
