/*
 * Render does the work here, on enable and again when the clock wait fires. It asks
 * SeasonChallengeController for the active season and either hides the object or copies the
 * season's texts, colours and background into the widgets that are set. The click subscription and
 * the clock wait are both released in OnDisable, so a disabled banner is not rendered by a late
 * clock.
 */
#include "offers/UIActionBannerSeasonChallenge.h"

#include <string>

#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "core/TimeController.h"
#include "offers/SeasonChallengeController.h"
#include "platform/Culture.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// expanded again. With "[end]" found at 4 and replaced by "May 31", the next search starts at 10.
// The marker must not be empty, since an empty one matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void UIActionBannerSeasonChallenge::Awake() { button = GetComponent<engine::Button>(); }

void UIActionBannerSeasonChallenge::OnEnable() {
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionOnBannerClicked(); });
  Render();
}

void UIActionBannerSeasonChallenge::OnDisable() {
  subscriptions_.Clear();
  clockWait_.Reset();
}

void UIActionBannerSeasonChallenge::ActionOnBannerClicked() {
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::SeasonChallengeProgress);
}

void UIActionBannerSeasonChallenge::Render() {
  // Hidden once, the view stays hidden for the run: an unset clock must not decide that.
  if (!TimeController::WaitForSetClock(clockWait_, [this] { Render(); })) return;
  const SeasonChallengeData* season = SeasonChallengeController::GetActiveSeasonChallenge();
  if (!season) {
    GetGameObject().SetActive(false);
    return;
  }
  using Scripts::Helpers;
  if (titleText) {
    titleText->text = Helpers::GetLocalizedString(season->TitleLocaKey);
    titleText->color = season->BannerTitleTextMainColor;
    if (titleText->hasOutline) {
      titleText->outlineColor = season->BannerTitleTextOutlineColor;
      titleText->outlineDistance = season->BannerTitleTextOutlineDistance;
    }
  }
  std::string description = Helpers::GetLocalizedString(season->BannerDescLocaKey);
  // Dates are formatted just for a translation that has a marker; a description without one
  // reaches the widget unchanged.
  if (description.find("[start]") != std::string::npos ||
      description.find("[end]") != std::string::npos) {
    const platform::Culture& culture = platform::Culture::Current();
    ReplaceAll(description, "[start]", culture.MonthDay(SeasonChallengeController::StartDateTime(*season)));
    ReplaceAll(description, "[end]", culture.MonthDay(SeasonChallengeController::EndDateTime(*season)));
  }
  if (descText) {
    descText->text = description;
    descText->color = season->BannerDescTextColor;
    if (descText->hasOutline) {
      descText->outlineColor = season->BannerDescTextOutlineColor;
      descText->outlineDistance = season->BannerDescTextOutlineDistance;
    }
  }
  if (priceText) {
    priceText->text = Helpers::GetLocalizedString(season->BannerPriceTagLocaKey);
    priceText->color = season->BannerPriceTagTextColor;
  }
  if (backgroundImage) {
    // A season without a usable sprite gets the default picture; if that is missing too, the image
    // keeps the sprite it already has.
    engine::SpritePtr background = SpriteAtlasController::GetBannerSprite(season->BannerBackgroundSpriteName);
    if (!background) background = SpriteAtlasController::GetAtlasSprite("Image_Banner_SeasonSpecial_Default");
    if (background) backgroundImage->sprite = background;
  }
}

}  // namespace com::ondrel::Velmora::Offerwall
