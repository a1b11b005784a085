// The one launcher of the earn-coins entries: a tap on an entry (or the call to action of its
// app dialog) runs the entry's action here, a partner's wall or a sibling app's link.
#pragma once

#include <string>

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

  // Runs the entry's action: a partner's wall when its wrapper exists (nothing otherwise), a
  // sibling app's link, or, for an entry without an action, the warning
  // "PreOfferwall of type '<name>' not implemented!".
  void StartAction(OfferwallEntry type);
  // The in-house app's tracker link with "?label=" and the server user id.
  void OpenTavrin();
  // The sibling app's messenger page when the messenger app is installed, otherwise its dynamic
  // link; both carry the server user id.
  void OpenSprellow();

  // The addresses the two link actions open (from the settings; empty when not configured).
  static std::string TavrinLink(int userId);
  static std::string SprellowLink(int userId, bool messengerInstalled);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

VELMORA_JSON_RECORD(PreOfferwallController::LockedPreOfferwallTask, Type, LockTimeInMinutes)

}  // namespace com::ondrel::Velmora::Offerwall
