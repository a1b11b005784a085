// The payout screen: the player's payout catalogue in groups, one per run of options of one
// brand, and the cash-out dialogs: the e-mail dialog that sends the payout request for an
// affordable option, the not-enough-diamonds dialog for the others.
#pragma once

#include <vector>

#include "economy/RegionPayout.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::UI {

class UIDiamondCard;
class UIPayoutEmailCheck;
class UIPayoutGroup;

class UIPayoutManager : public engine::Component {
 public:
  // The shared diamond currency when none is wired.
  Currency* diamonds = nullptr;
  // The player's current diamond card, shown with its diamond figures.
  UIDiamondCard* diamondCard = nullptr;
  std::vector<UIPayoutGroup*> uiPayoutGroups;
  // The e-mail widget of the e-mail dialog; the request sends the address it validated (the
  // stored payout e-mail when none is wired).
  UIPayoutEmailCheck* eMailInput = nullptr;

  // Builds the list from the catalogue; runs each time the screen is enabled.
  void Init();
  // The card of the highest robo upgrade level, in its diamond figures, not as the active card.
  void UpdateDiamondCard();
  // Hands the run to the group widget at groupIndex (when there is one), empties the run and
  // moves to the next group widget.
  void FillPayoutGroup(UIPayoutGroup* uiPayoutGroup, std::vector<Payout::PayoutData>& payoutDatas,
                       int& groupIndex);

  void HandleOnPayoutEntrySelected(const Payout::PayoutData& payoutData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Currency& Diamonds() const;

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
