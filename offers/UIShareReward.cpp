/*
 * On each enable, writes the balancing's invite coins after a plus sign, given a label and
 * balancing.
 */
#include "offers/UIShareReward.h"

#include <string>

#include "core/Balancing.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::UI {

void UIShareReward::OnEnable() {
  if (!rewardAmountText || !Balancing::Instance) return;
  rewardAmountText->text = "+" + std::to_string(Balancing::Instance->ShareInviteRewardInCoins);
}

}  // namespace com::ondrel::Velmora::UI
