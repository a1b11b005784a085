// The completeness test of app-install offers: an offer is listed only when it can be shown
// (title, link, icon) and pays something.
#pragma once

#include "engine/Component.h"
#include "offers/AppOfTheDayData.h"

namespace com::ondrel::Velmora::Offerwall {

class AppOfTheDayController : public engine::Component {
 public:
  static AppOfTheDayController* Instance;

  // True when Title, URL and IconURL are non-empty, RewardType is not -1 and the offer pays at
  // least one coin (an unset, invalid or zero payout fails).
  static bool ValidateCurrentAppOfTheDay(const AppOfTheDayData& currentData);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
