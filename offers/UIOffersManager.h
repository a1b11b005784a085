// One container of earn-coins entries: each time it is enabled it shows the entries whose
// partner is ready and hides the others, so that, with each entry's own check, an entry shows
// exactly when its area lists it for this platform and its partner can serve it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "offers/OfferwallEntry.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::Offerwall {

class UIOfferCallButton;

class UIOffersManager : public engine::Component {
 public:
  // The container; the manager's own object when not wired.
  engine::GameObject* content = nullptr;
  // Every entry below the container, hidden ones included; filled on first use.
  std::vector<UIOfferCallButton*> offerCallButtons;

  // Whether the entry's partner can serve it now. While the install is unregistered no entry
  // that hands the partner (or a link) the player's id is ready: it would carry no account.
  static bool IsSdkReady(OfferwallEntry entry);

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
