/*
 * Draws the season tile from the active season's data on each enable and again after each
 * monthly-task update. Render first waits for the app clock, then asks SeasonChallengeController
 * for a season, and either hides the tile or fills whichever views are wired.
 */
#include "offers/UISeasonChallengeTaskEntry.h"

#include <string>

#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/ActivitiesController.h"
#include "core/TimeController.h"
#include "offers/SeasonChallengeController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Offerwall {

void UISeasonChallengeTaskEntry::Awake() { button = GetComponent<engine::Button>(); }

void UISeasonChallengeTaskEntry::OnEnable() {
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionOnTaskClicked(); });
  // The event's flag is ignored, as both values lead to a full redraw.
  subscriptions_ += ActivitiesController::OnMonthlyTasksUpdated.Subscribe([this](bool) { Render(); });
  Render();
}

void UISeasonChallengeTaskEntry::OnDisable() {
  subscriptions_.Clear();
  // Drops a wait still pending, so that the clock does not draw a disabled tile.
  clockWait_.Reset();
}

void UISeasonChallengeTaskEntry::ActionOnTaskClicked() {
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::SeasonChallengeProgress);
}

void UISeasonChallengeTaskEntry::Render() {
  // Hidden once, the view stays hidden for the run: an unset clock must not decide that.
  if (!TimeController::WaitForSetClock(clockWait_, [this] { Render(); })) return;
  const SeasonChallengeData* season = SeasonChallengeController::GetActiveSeasonChallenge();
  if (!season) {
    GetGameObject().SetActive(false);
    return;
  }
  if (taskIconImage) {
    // An icon that is not found leaves the present sprite in place, whereas the badge below takes
    // the lookup's result as it is.
    if (auto icon = SpriteAtlasController::GetAtlasSprite(season->DailyTaskEntrySpriteName))
      taskIconImage->sprite = icon;
  }
  if (taskBadgeImage)
    taskBadgeImage->sprite = SpriteAtlasController::GetAtlasSprite(season->BannerPriceTagSpriteName);
  // One amount feeds both labels: 50 with the symbol "€" gives "+50€" on the badge and "+50"
  // beside the Notes sprite.
  const std::string amount = std::to_string(season->DailyTaskEntryPriceAmount);
  if (taskBadgeText) {
    taskBadgeText->text = "+" + amount + season->DailyTaskEntryPriceCurrencySymbol;
    taskBadgeText->color = season->DailyTaskEntryBadgeTextColor;
  }
  if (rewardImage) rewardImage->sprite = SpriteAtlasController::GetRewardSprite(RewardType::Notes);
  if (rewardText) rewardText->text = "+" + amount;
  if (taskDescriptionText)
    taskDescriptionText->text = Scripts::Helpers::GetLocalizedString(season->TitleLocaKey);
}

}  // namespace com::ondrel::Velmora::Offerwall
