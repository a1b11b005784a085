#include "offers/PreOfferwallController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
const bool registered =
    engine::Statics::Register([] { PreOfferwallController::Instance = nullptr; });
}  // namespace

PreOfferwallController* PreOfferwallController::Instance = nullptr;

bool PreOfferwallController::IsAppTask(OfferwallEntry type) {
  return type == OfferwallEntry::Tavrin || type == OfferwallEntry::Sprellow ||
         type == OfferwallEntry::FyberGamesOffer;
}

void PreOfferwallController::Awake() {
  (void)registered;
  Instance = this;
}

void PreOfferwallController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace com::ondrel::Velmora::Offerwall
