#include "offers/AppOfTheDayController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Offerwall {

AppOfTheDayController* AppOfTheDayController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { AppOfTheDayController::Instance = nullptr; });
}  // namespace

void AppOfTheDayController::Awake() {
  Instance = this;
}

void AppOfTheDayController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool AppOfTheDayController::ValidateCurrentAppOfTheDay(const AppOfTheDayData& currentData) {
  // -1 marks an invalid reward; an offer paying no coin is worth nothing to the player either.
  return !currentData.Title.empty() && !currentData.URL.empty() && !currentData.IconURL.empty() &&
         currentData.RewardType != -1 && currentData.RewardValue > 0;
}

}  // namespace com::ondrel::Velmora::Offerwall
