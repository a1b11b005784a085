#include "offers/UIActionBannerInfluencer.h"

#include "core/Helpers.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/InfluencerController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Scripts {

void UIActionBannerInfluencer::Init() {
  quizType = QuizType::Category;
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
