/*
 * Sets the active state of each entry below the container from the readiness of its partner. The
 * entries are collected once, while readiness is asked anew on each enable and not followed in
 * between. An entry made active here can still hide itself through its own visibility check.
 */
#include "offers/UIOffersManager.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "offers/AyeTStudiosController.h"
#include "offers/IronSourceController.h"
#include "offers/PollfishController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "offers/UIOfferCallButton.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
// A missing GameState counts as unregistered.
bool IsRegistered() {
  return GameState::Instance &&
         GameState::Instance->UserIdFromServer != GameState::UnregisteredUserId;
}
}  // namespace

bool UIOffersManager::IsSdkReady(OfferwallEntry entry) {
  switch (entry) {
    case OfferwallEntry::Fyber:
    case OfferwallEntry::Tavrin:
    case OfferwallEntry::Sprellow:
      return IsRegistered();
    // The operands are tested from left to right, so the wrapper and its placement are known to
    // exist before the survey wall is asked.
    case OfferwallEntry::TapResearch: {
      const auto* wrapper = Scripts::TapResearchController::Instance;
      return IsRegistered() && wrapper && wrapper->TapresearchPlacement &&
             wrapper->TapresearchPlacement->IsSurveyWallAvailable;
    }
    case OfferwallEntry::Pollfish:
      return IsRegistered() && Scripts::PollfishController::Instance &&
             Scripts::PollfishController::IsPollfishAvailable();
    case OfferwallEntry::AyeTStudios:
      // For this partner an existing controller is enough; no further availability is asked.
      return IsRegistered() && Scripts::AyeTStudiosController::Instance;
    case OfferwallEntry::IronSource:
      return IsRegistered() && Quiz::IronSourceController::Instance &&
             Quiz::IronSourceController::IsIronSourceAvailable();
    case OfferwallEntry::Tapjoy:
      return IsRegistered() && Quiz::TapjoyController::Instance &&
             Quiz::TapjoyController::IsTapjoyAvailable();
    // Entries without a case above need neither registration nor a partner.
    default:
      return true;
  }
}

void UIOffersManager::OnEnable() {
  // A filled list is kept, so entries added below the container later are not picked up; an empty
  // one is searched for again.
  if (offerCallButtons.empty()) {
    engine::GameObject& container = content ? *content : GetGameObject();
    offerCallButtons = container.GetComponentsInChildren<UIOfferCallButton>(true);
  }
  for (UIOfferCallButton* entry : offerCallButtons) {
    if (entry) entry->GetGameObject().SetActive(IsSdkReady(entry->preOfferwallType));
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
