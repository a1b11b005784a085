/*
 * Runs one earn-coins entry from its display to its action. Enabling it subscribes to the dialog
 * event and the button, then draws the entry. A tap on an entry that is no app task goes straight
 * to PreOfferwallController::StartAction; an app task fills the AppOffer record instead, and
 * StartAction follows when the call to action comes back with the same entry value. The reward
 * computed while drawing is reused for the dialog.
 */
#include "offers/UIOfferCallButton.h"

#include <string>

#include "core/Balancing.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/PreOfferwallController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Offerwall {

void UIOfferCallButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UIOfferCallButton::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        // Every enabled entry hears every app dialog; the record names the one that acts.
        if (!data || data->Type != UI::FeedbackScreenType::AppOffer ||
            data->OfferwallEntry != preOfferwallType)
          return;
        if (PreOfferwallController::Instance)
          PreOfferwallController::Instance->StartAction(preOfferwallType);
      });
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionOnOfferCall(); });
  // May deactivate this very object, so it comes after the subscriptions and nothing follows it.
  CheckOfferVisibility();
}

void UIOfferCallButton::OnDisable() {
  subscriptions_.Clear();
}

void UIOfferCallButton::CheckOfferVisibility() {
  Balancing* balancing = Balancing::Instance;
  // Without Balancing the entry counts as not listed and is hidden.
  if (!balancing || !balancing->IsInPreOfferwallActive(preOfferwallType, offerwallType)) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  if (PreOfferwallController::IsAppTask(preOfferwallType)) {
    reward = balancing->GetOfferwallEntryCoinReward(preOfferwallType);
    // A missing reward becomes zero coins, so the label reads "+0"; a reward of 250 reads "+250".
    if (!reward) reward = std::make_shared<Reward>(RewardType::Coins, 0);
    if (rewardText) rewardText->text = "+" + std::to_string(reward->GetRewardValue());
    if (rewardImage) rewardImage->sprite = ::SpriteAtlasController::GetRewardSprite(reward->GetRewardType());
  }
  // With alterSiblingIndex off, the entry keeps its present place among its siblings.
  if (alterSiblingIndex)
    GetGameObject().SetSiblingIndex(balancing->GetPositionInOfferwall(preOfferwallType, offerwallType));
}

void UIOfferCallButton::ActionOnOfferCall() {
  if (!PreOfferwallController::IsAppTask(preOfferwallType)) {
    if (PreOfferwallController::Instance)
      PreOfferwallController::Instance->StartAction(preOfferwallType);
    return;
  }
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenDataPtr record = feedback->GetFeedbackScreenData(UI::FeedbackScreenType::AppOffer);
  if (!record) return;
  // Must match preOfferwallType, since the subscriber in OnEnable compares the two before it
  // starts the action.
  record->OfferwallEntry = preOfferwallType;
  record->TitleKey = UI::LocalizedString("Popup.AppOffer.Title");
  record->SetAppOfferAppIconSprite(appIconImage ? appIconImage->sprite : nullptr);
  record->ImageText.clear();
  // The shown texts serve as keys: a text without a translation shows as itself.
  record->FirstDescriptionKey = UI::LocalizedString(appTitleText ? appTitleText->text : "");
  record->SecondDescriptionKey = UI::LocalizedString(appDescText ? appDescText->text : "");
  // The fallback covers a call made before CheckOfferVisibility has set the reward.
  record->CallToActionButtonTextReward = reward ? reward : std::make_shared<Reward>(RewardType::Coins, 0);
  feedback->OpenFeedbackScreen(record);
}

}  // namespace com::ondrel::Velmora::Offerwall
