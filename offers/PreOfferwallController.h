// The one launcher of the earn-coins entries. For now it carries the tuning row of the
// pre-offerwall lock timers.
#pragma once

#include "engine/Component.h"
#include "offers/OfferwallEntry.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Offerwall {

class PreOfferwallController : public engine::Component {
 public:
  // Tuning row: how long an entry stays locked after the player started it.
  struct LockedPreOfferwallTask {
    OfferwallEntry Type = OfferwallEntry::None;
    int LockTimeInMinutes = 0;
  };

  static PreOfferwallController* Instance;

  // Entries that advertise another app and open a short app dialog first.
  static bool IsAppTask(OfferwallEntry type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

VELMORA_JSON_RECORD(PreOfferwallController::LockedPreOfferwallTask, Type, LockTimeInMinutes)

}  // namespace com::ondrel::Velmora::Offerwall
