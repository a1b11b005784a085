/*
 * Draws one category record on a tile and keeps it current through events. Init resets the
 * optional parts and picks a look from the item type and the record's state. After that, clock
 * ticks refresh or end a cooldown, and the record's change event leads back into SetVisualState. A
 * tap raises a static event that enabled tiles listen to, and a tile whose record has the same ID
 * opens the feedback.
 */
#include "quiz/UIQuizCategoryItem.h"

#include <string>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/ActivitiesController.h"
#include "quiz/QuizCategoryController.h"
#include "server/AnalyticsController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::QuizCategory {

engine::Event<const QuizCategoryDataPtr&> UIQuizCategoryItem::OnQuizCategoryItemSelect;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIQuizCategoryItem::OnQuizCategoryItemSelect.Clear(); });

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}
}  // namespace

void UIQuizCategoryItem::EnableStep() {
  // DisableStep leaves this subscription in place, so the check stops a second enable from binding
  // the button again and running the action twice per tap.
  if (button && !tap_.Active())
    tap_ = button->onClick.Subscribe([this] { ActionOnQuizCategoryItem(); });
  // These three subscriptions are dropped together in DisableStep. An override of either step has
  // to call the base one, or the tile goes deaf or handles each event more than once.
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTickAction(); });
  subscriptions_ += QuizCategoryData::OnQuizCategoryDataChanged.Subscribe(
      [this](QuizCategoryData& record) { HandleOnQuizCategoryDataChanged(record); });
  subscriptions_ += OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr& record) { HandleOnQuizCategoryItemSelect(record); });
}

void UIQuizCategoryItem::DisableStep() {
  subscriptions_.Clear();
}

void UIQuizCategoryItem::Init(QuizCategoryDataPtr record, QuizCategoryItemType itemType) {
  currentQuizCategoryData = std::move(record);
  // The tile may have shown another record before, so its optional parts are hidden first. With a
  // null record it stays like that, and the picture and title are not touched.
  Show(priceGo, false);
  Show(rankGo, false);
  Show(statusGo, false);
  Show(purchasedGo, false);
  if (!currentQuizCategoryData) return;
  const QuizCategoryData& data = *currentQuizCategoryData;
  if (taskImage) taskImage->sprite = SpriteAtlasController::GetQuizCategorySprite(data.ID);
  if (taskImageText) taskImageText->text = data.Name;

  // Genre tiles take the look of the record's state, while suggestions add only the price of a
  // locked category. Other combinations get no state look at this point.
  if (itemType == QuizCategoryItemType::Genre) {
    SetVisualState(data.CurrentState);
  } else if (itemType == QuizCategoryItemType::Suggestion && data.CurrentState == State::Locked) {
    SetPurchaseState(data.Price, data.CurrencyType);
  }
  UpdateBadge();
  // A running cooldown shows at once; an expired one ends now.
  HandleOnTickAction();
}

void UIQuizCategoryItem::SetVisualState(State state) {
  _localVisualState = state;
  switch (state) {
    case State::Locked:
      if (currentQuizCategoryData)
        SetPurchaseState(currentQuizCategoryData->Price, currentQuizCategoryData->CurrencyType);
      break;
    case State::Cooldown:
      SetCooldownState();
      break;
    case State::Unlocked:
      SetUnlockedState();
      break;
  }
}

void UIQuizCategoryItem::SetUnlockedState() {
  Show(purchasedGo, true);
  Show(rankGo, false);
  Show(priceGo, false);
  UpdateBadge();
}

void UIQuizCategoryItem::SetPurchaseState(int priceValue, CurrencyType currencyType) {
  Show(priceGo, true);
  if (engine::Image* image = PriceImage())
    image->sprite = SpriteAtlasController::GetCurrencySprite(currencyType, false);
  // The widget model has no text alignment, so the centring of diamond prices is left to the
  // tile's layout.
  if (priceText) priceText->text = std::to_string(priceValue);
}

void UIQuizCategoryItem::SetCooldownState() {
  Show(purchasedGo, true);
  Show(statusGo, true);
  Show(rankGo, false);
  // HandleOnTickAction runs this whole method again on each tick of a running cooldown, which is
  // what makes the timer count down.
  UpdateCooldwonTimer();
  SetRankLevelGo(false);
  UpdateBadge();
}

void UIQuizCategoryItem::UpdateCooldwonTimer() {
  if (!statusText || !currentQuizCategoryData) return;
  statusText->text =
      Scripts::Helpers::GetTimerString(currentQuizCategoryData->GetTimeLeftInCooldown(), true);
}

void UIQuizCategoryItem::SetRankLevelGo(bool isActive) {
  // Looked up by name on the first call and then kept, as cooldown tiles come here on every tick.
  // While no such child is found, each call searches again.
  if (!rankLevelGo)
    rankLevelGo =
        ::TransformDeepChildExtension::FindChildRecursiveBreadth(&GetGameObject(), "Ranking_level");
  Show(rankLevelGo, isActive);
}

void UIQuizCategoryItem::UpdateBadge() {
  if (!currentQuizCategoryData) return;
  const State state = currentQuizCategoryData->CurrentState;
  if (statusBadgeImage) {
    statusBadgeImage->GetGameObject().SetActive(state != State::Locked);
    // Without a sprite for the state, the badge keeps its former picture.
    if (auto sprite = SpriteAtlasController::GetCategoryStatusSprite(state))
      statusBadgeImage->sprite = sprite;
  }
  // A cooling-down category keeps the badge as it was.
  if (offerBadgeGo && state != State::Cooldown)
    offerBadgeGo->SetActive(IsADailyTaskCategory(*currentQuizCategoryData));
}

// Resolves each task's category through the catalogue and compares the IDs of the records, so a
// task whose category the catalogue can't find never matches. With either controller missing the
// answer is false.
bool UIQuizCategoryItem::IsADailyTaskCategory(const QuizCategoryData& record) const {
  auto* activities = Offerwall::ActivitiesController::Instance;
  auto* catalogue = QuizCategoryController::Instance;
  if (!activities || !catalogue) return false;
  for (const auto& task : activities->GetDailyTasksList()) {
    if (!task || task->Category.empty()) continue;
    const auto category = catalogue->GetQuizCategoryById(task->Category);
    if (category && category->ID == record.ID) return true;
  }
  return false;
}

void UIQuizCategoryItem::HandleOnTickAction() {
  if (!currentQuizCategoryData || currentQuizCategoryData->CurrentState != State::Cooldown) return;
  // One tick left still redraws the timer; 0 or less goes on to the unlock.
  if (currentQuizCategoryData->GetTimeLeftInCooldown().Ticks() > 0) {
    _localVisualState = State::Cooldown;
    SetCooldownState();
    return;
  }
  // The change event turns every tile of the category to Unlocked and rebuilds the lists.
  QuizCategoryDataPtr record = currentQuizCategoryData;
  // Called through the local copy, because listeners of the change event may give this tile
  // another record while Unlock is still running.
  record->Unlock();
}

void UIQuizCategoryItem::HandleOnQuizCategoryDataChanged(QuizCategoryData& record) {
  // Compared by ID and not by pointer, so another record object of the same category also updates
  // the tile.
  if (currentQuizCategoryData && currentQuizCategoryData->ID == record.ID)
    SetVisualState(record.CurrentState);
}

void UIQuizCategoryItem::HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& record) {
  if (!record || !currentQuizCategoryData || currentQuizCategoryData->ID != record->ID) return;
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenQuizCategoryItemSelectedFeedback(record->ID);
}

void UIQuizCategoryItem::ActionOnQuizCategoryItem() {
  // The copy keeps the check after Raise on the category that was tapped, even if a listener
  // rebinds the tile meanwhile.
  QuizCategoryDataPtr record = currentQuizCategoryData;
  if (!record) return;
  OnQuizCategoryItemSelect.Raise(record);
  if (record->CurrentState == State::Locked) {
    if (auto* analytics = Scripts::AnalyticsController::Instance)
      analytics->LogEvent("BuyQuizCategory", "Step", "OnQuizCategoryClicked");
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
