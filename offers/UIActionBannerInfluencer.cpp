/*
 * Fills the banner once the app clock is set: Init asks for the running campaign, then hides the
 * object or sets picture and message. Until then clockWait_ holds the subscription that runs Init
 * again, and OnDisable drops it.
 */
#include "offers/UIActionBannerInfluencer.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/InfluencerController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Scripts {

void UIActionBannerInfluencer::OnDisable() {
  UIActionBanner::OnDisable();
  clockWait_.Reset();
}

void UIActionBannerInfluencer::Init() {
  // Set ahead of the clock check, so the type is in place even while the banner waits.
  quizType = QuizType::Category;
  // Hidden once, the banner stays hidden for the run: an unset clock must not decide that.
  if (!TimeController::WaitForSetClock(clockWait_, [this] { Init(); })) return;
  influencerData = InfluencerController::GetLocalActiveInfluencer();
  if (!influencerData) {
    GetGameObject().SetActive(false);
    return;
  }
  if (backgroundImage)
    backgroundImage->sprite = SpriteAtlasController::GetBannerSprite(influencerData->BannerSpriteName);
  if (titleText) titleText->text = Helpers::GetLocalizedString(influencerData->BannerMessageLocaKey);
}

}  // namespace com::ondrel::Velmora::Scripts
