/*
 * Supplies the two steps the base class calls: Init on each enable and ActionOnQuizBanner on a
 * tap. The reward state is read anew in Init, so the texts can change between two showings.
 */
#include "ui/UIActionBannerInviteFriends.h"

#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "offers/ShareController.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::UI {

void UIActionBannerInviteFriends::ActionOnQuizBanner() {
  UIController::OpenScreen(UIController::GameScreen::Profile, UIController::GameScreenTab::Profile_Friends);
}

void UIActionBannerInviteFriends::Init() {
  using Scripts::Helpers;
  const bool rewarded = Scripts::ShareController::IsShareRewardAvailable();
  const std::string part = rewarded ? "Rewarded" : "NonRewarded";
  // Without Balancing the texts show 0 coins.
  const std::string coins = std::to_string(Balancing::Instance ? Balancing::Instance->ShareInviteRewardInCoins : 0);
  if (titleText) titleText->text = Helpers::GetLocalizedString("Banner.InviteFriends." + part + ".Title");
  if (descriptionText) {
    std::string description = Helpers::GetLocalizedString("Banner.InviteFriends." + part + ".Description");
    // Replaces each placeholder and resumes the search behind the inserted number, so the loop
    // always moves forward.
    for (size_t at = description.find("[value]"); at != std::string::npos;
         at = description.find("[value]", at + coins.size())) {
      // 7 is the length of "[value]".
      description.replace(at, 7, coins);
    }
    descriptionText->text = description;
  }
  // The reward mark is hidden once no reward is available.
  if (rewardGo) rewardGo->SetActive(rewarded);
  if (rewardText) rewardText->text = "+" + coins;
}

}  // namespace com::ondrel::Velmora::UI
