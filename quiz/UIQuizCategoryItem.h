// A category tile: the category's picture and title and, by its state, its price, a cooldown
// timer or an owned badge. A tap announces the category app-wide and the tile showing it opens
// the category's dialog; the tile ends its category's cooldown once the time has run out.
#pragma once

#include "economy/CurrencyType.h"
#include "engine/Event.h"
#include "offers/UITaskEntry.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizCategoryManager.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::QuizCategory {

class UIQuizCategoryItem : public Offerwall::UITaskEntry {
 public:
  using State = QuizCategoryData::State;
  using QuizCategoryItemType = QuizCategoryManager::QuizCategoryItemType;

  // A tile was tapped.
  static engine::Event<const QuizCategoryDataPtr&> OnQuizCategoryItemSelect;

  // The record shown.
  QuizCategoryDataPtr currentQuizCategoryData;
  // Optional badge marking a category of today's daily tasks.
  engine::GameObject* offerBadgeGo = nullptr;
  // The tile's button; its tap runs ActionOnQuizCategoryItem.
  engine::Button* button = nullptr;

  virtual void ActionOnQuizCategoryItem();
  virtual void Init(QuizCategoryDataPtr record, QuizCategoryItemType itemType);

  // The state the tile shows; setting it shows that state.
  State VisualState() const { return _localVisualState; }
  void SetVisualState(State state);

  void SetUnlockedState();
  void SetPurchaseState(int priceValue, CurrencyType currencyType);
  void SetCooldownState();
  void UpdateCooldwonTimer();
  void SetRankLevelGo(bool isActive);
  void UpdateBadge();
  // Whether one of today's daily tasks is a quiz of this category.
  bool IsADailyTaskCategory(const QuizCategoryData& record) const;

  void HandleOnTickAction();
  void HandleOnQuizCategoryDataChanged(QuizCategoryData& record);
  void HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& record);

 protected:
  void OnEnable() override { EnableStep(); }
  void OnDisable() override { DisableStep(); }
  // Binds the button and follows the clock's tick, the category changes and the taps.
  virtual void EnableStep();
  virtual void DisableStep();

  State _localVisualState = State::Locked;

 private:
  engine::Subscriptions subscriptions_;
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
