/*
 * Looks up the row for this component's entry each time it is enabled and copies that row's reward
 * text onto the label.
 */
#include "offers/UISetRewardAmount.h"

#include "core/Balancing.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::Offerwall {

void UISetRewardAmount::OnEnable() {
  if (!text) text = GetComponent<engine::Text>();
  const Balancing* balancing = Balancing::Instance;
  // Without a label, balancing or reward table, the authored text stays.
  if (!text || !balancing || !balancing->OfferwallEntryReward) return;
  // The last row of the entry wins.
  const auto& rows = *balancing->OfferwallEntryReward;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (row->OfferwallEntry == offerwallEntry) {
      text->text = row->Reward;
      return;
    }
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
