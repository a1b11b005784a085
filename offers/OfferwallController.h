// Credits the partner transactions the backend reports in its finished-offer list. For now it
// polls that list ("offer/list") when start-up asks and marks the first answer as handled.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/OfferwallEntry.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Offerwall {

class OfferwallController : public engine::Component {
 public:
  // Tuning row: the coin reward an earn-coins entry advertises, as the file writes it (">500").
  struct OfferwallEntryReward {
    Offerwall::OfferwallEntry OfferwallEntry = Offerwall::OfferwallEntry::None;
    std::string Reward;
  };

  static OfferwallController* Instance;

  // False at launch; true once the first finished-offer answer has been handled. Never reset.
  static bool LoadedInitialFinishedOffers;
  // Raised after every handled finished-offer answer.
  static engine::Event<> OnReceiveReward;

  // Unless the install is unregistered (server user id -9999), asks the backend for the
  // finished-offer list and stamps the device time of the check.
  void CheckFinishedOffers();
  // Takes the data object of an "offer/list" answer; crediting comes with the offers feature.
  void ReceivedFinishedOffers(const platform::JsonValue& jsonFinishedOffers);

  // Device time of the last check; unset before the first.
  platform::DateTime LastFinishedOffersCheck() const { return lastCheck_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::DateTime lastCheck_;
};

VELMORA_JSON_RECORD(OfferwallController::OfferwallEntryReward, OfferwallEntry, Reward)

}  // namespace com::ondrel::Velmora::Offerwall
