/*
 * Turns the category tile into a toggle with a common limit. An accepted tap flips the tile,
 * updates its look and raises the tutorial event, which comes back to the tapped tile and to the
 * other enabled ones. Each keeps its own selectCount from these events, so tiles enabled only
 * after a selection would count differently.
 */
#include "quiz/UIQuizCategorySelectItem.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::QuizCategory {

engine::Event<const QuizCategoryDataPtr&, bool>
    UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register(
    [] { UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial.Clear(); });
}  // namespace

void UIQuizCategorySelectItem::EnableStep() {
  UIQuizCategoryItem::EnableStep();
  tutorialSelect_ = OnQuizCategoryItemSelectTutorial.Subscribe(
      [this](const QuizCategoryDataPtr& record, bool selected) {
        HandleOnQuizCategoryItemSelectTutorial(record, selected);
      });
}

void UIQuizCategorySelectItem::DisableStep() {
  UIQuizCategoryItem::DisableStep();
  tutorialSelect_.Reset();
}

void UIQuizCategorySelectItem::Init(QuizCategoryDataPtr record, QuizCategoryItemType itemType) {
  UIQuizCategoryItem::Init(std::move(record), itemType);
  // The base Init may switch the price or the owned mark on, so these are hidden after it and not
  // before.
  if (priceGo) priceGo->SetActive(false);
  if (rankGo) rankGo->SetActive(false);
  if (purchasedGo) purchasedGo->SetActive(false);
}

void UIQuizCategorySelectItem::ActionOnQuizCategoryItem() {
  // The limit stops only additions: with three selected, a fourth tile refuses the tap, while a
  // selected one can still be released.
  if (selectCount >= MaxSelections && !isSelected) {
    // The tap is refused: the player learns why rather than seeing nothing happen.
    platform::Device::TellOutside(
        platform::Localization::GetTranslation("Tutorial.ChooseCategory.Limit"));
    return;
  }
  isSelected = !isSelected;
  SetSelection(isSelected);
  OnQuizCategoryItemSelectTutorial.Raise(currentQuizCategoryData, isSelected);
}

void UIQuizCategorySelectItem::HandleOnQuizCategoryItemSelectTutorial(
    const QuizCategoryDataPtr& /*record*/, bool isCategorySelected) {
  // The tapped tile is counted here as well, so the tap itself must not change the count. From 2,
  // a selection gives 3 and a release 1.
  selectCount += isCategorySelected ? 1 : -1;
}

void UIQuizCategorySelectItem::SetSelection(bool selected) {
  if (purchasedGo) purchasedGo->SetActive(selected);
  if (statusBadgeImage) {
    statusBadgeImage->GetGameObject().SetActive(selected);
    // The badge marks the selection here, so it takes the Unlocked picture whatever the record's
    // own state.
    if (auto sprite =
            SpriteAtlasController::GetCategoryStatusSprite(QuizCategoryData::State::Unlocked))
      statusBadgeImage->sprite = sprite;
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
