#include "offers/AppOfferController.h"

#include <algorithm>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

AppOfferController* AppOfferController::Instance = nullptr;
engine::Event<> AppOfferController::OnAppOffersUpdated;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  AppOfferController::Instance = nullptr;
  AppOfferController::OnAppOffersUpdated.Clear();
});

int HoursTillAvailableAgain() {
  return Balancing::Instance ? Balancing::Instance->HoursTillUsedAppOffersGetAvailableAgain
                             : BalancingValues{}.HoursTillUsedAppOffersGetAvailableAgain;
}
}  // namespace

void AppOfferController::Awake() {
  Instance = this;
}

void AppOfferController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AppOfferController::SaveValues() {
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(platform::ToJson(usedAppOffers)));
}

void AppOfferController::LoadValues() {
  if (!platform::PlayerPrefs::HasKey(SaveKey)) return;
  UsedAppOffers stored;
  platform::JsonValue json;
  if (platform::Json::TryParseObject(platform::PlayerPrefs::GetString(SaveKey), json)) {
    platform::FromJson(json, stored).LogDropped("AppOfferController");
  } else {
    engine::Log::Warning(
        "AppOfferController | Unreadable UsedAppOffers; starting with no used offers");
  }
  usedAppOffers = std::move(stored);
  const double hours = HoursTillAvailableAgain();
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  std::erase_if(usedAppOffers.AppOffers, [&](const TrackedAppOffer& offer) {
    return (now - offer.CreationDate()).TotalHours() >= hours;
  });
}

}  // namespace com::ondrel::Velmora::Scripts
