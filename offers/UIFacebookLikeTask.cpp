/*
 * Gives the shared one-off task widget its enabled state, reward and dialog; without a Balancing
 * instance the task counts as disabled and its reward as 0.
 */
#include "offers/UIFacebookLikeTask.h"

#include "core/Balancing.h"
#include "offers/FacebookLikeTask.h"

namespace com::ondrel::Velmora::UI {

void UIFacebookLikeTask::ActionFacebookLikeDialog() {
  Scripts::FacebookLikeTask::ShowFacebookLikePopup();
}

bool UIFacebookLikeTask::IsTaskEnabled() const {
  return Balancing::Instance && Balancing::Instance->FacebookLikeTaskEnabled();
}

int UIFacebookLikeTask::RewardValue() const {
  return Balancing::Instance ? Balancing::Instance->SharedFacebookLikeTaskCoinReward : 0;
}

}  // namespace com::ondrel::Velmora::UI
