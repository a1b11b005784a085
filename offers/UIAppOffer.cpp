/*
 * Init binds an offer to the card, fills the widgets and starts the icon load; a tap then raises
 * one static event with the bound offer and the current icon. All cards share that event, so a
 * listener subscribes once rather than per card.
 */
#include "offers/UIAppOffer.h"

#include <string>

#include "economy/Reward.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/AppOfferIcon.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

engine::Event<const Offerwall::AppOfTheDayDataPtr&, const engine::SpritePtr&>
    UIAppOffer::OnUIAppOfferClicked;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIAppOffer::OnUIAppOfferClicked.Clear(); });
}  // namespace

void UIAppOffer::OnEnable() {
  // The Active check keeps a repeated enable from replacing a live subscription.
  if (button && !tap_.Active()) tap_ = button->onClick.Subscribe([this] { ActionAppOfferClicked(); });
}

void UIAppOffer::OnDisable() {
  tap_.Reset();
}

void UIAppOffer::Init(const Offerwall::AppOfTheDayDataPtr& appOfferData) {
  currentAppOfferData = appOfferData;
  // A null offer is stored, but the texts and a running icon load stay as they are.
  if (!appOfferData) return;
  if (appTitleText) appTitleText->text = appOfferData->Title;
  if (appDescText) appDescText->text = appOfferData->Description;
  if (rewardValueText) rewardValueText->text = "+" + std::to_string(appOfferData->RewardValue);
  if (rewardTypeImage)
    rewardTypeImage->sprite =
        SpriteAtlasController::GetRewardSprite(static_cast<RewardType>(appOfferData->RewardType));
  // The earlier load is stopped first; otherwise it could finish late and put the previous offer's
  // icon on this card.
  if (iconLoad_) StopCoroutine(iconLoad_);
  iconLoad_ = StartCoroutine(Offerwall::AppOfferIcon::Load(appIconImage, appOfferData->IconURL, &appIcon),
                             "LoadIcon");
}

void UIAppOffer::ActionAppOfferClicked() {
  OnUIAppOfferClicked.Raise(currentAppOfferData, appIcon);
}

}  // namespace com::ondrel::Velmora::UI
