/*
 * Answers the base widget from Balancing; without it the task counts as closed, so the widget
 * hides on enable.
 */
#include "offers/UIRateAppTask.h"

#include "core/Balancing.h"
#include "offers/AppRatingTask.h"

namespace com::ondrel::Velmora::UI {

void UIRateAppTask::ActionOpenRateAppDialog() {
  Scripts::AppRatingTask::ShowAppRatingPopup();
}

bool UIRateAppTask::IsTaskEnabled() const {
  return Balancing::Instance && Balancing::Instance->RateAppTaskEnabled();
}

int UIRateAppTask::RewardValue() const {
  return Balancing::Instance ? Balancing::Instance->RateAppTaskCoinReward : 0;
}

}  // namespace com::ondrel::Velmora::UI
