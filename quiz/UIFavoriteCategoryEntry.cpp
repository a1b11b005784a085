/*
 * Shows one favourite category and keeps its play button in step with the category's cooldown. The
 * manager calls Init with the id and the counts, which fills the row and sets the button once;
 * after that, each tick repaints the button from the category's state. A tap on a playable
 * category first raises the static event, so the manager knows the category, and then opens the
 * prompt whose answer starts the quiz.
 */
#include "quiz/UIFavoriteCategoryEntry.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizCategoryController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::QuizCategory {

engine::Event<const QuizCategoryDataPtr&> UIFavoriteCategoryEntry::OnQuizCategoryItemSelected;

namespace {

const bool registered =
    engine::Statics::Register([] { UIFavoriteCategoryEntry::OnQuizCategoryItemSelected.Clear(); });

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not replaced again. The placeholder must not be empty, since an empty one is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void UIFavoriteCategoryEntry::OnEnable() {
  (void)registered;
  tick_ = TimeController::OnTickAction.Subscribe([this] { HandleOnTickAction(); });
}

// Ends the ticks for a disabled row; OnEnable subscribes again.
void UIFavoriteCategoryEntry::OnDisable() {
  tick_.Reset();
}

void UIFavoriteCategoryEntry::Init(const std::string& categoryId, uint32_t questionsSeenCount,
                                   uint32_t categoryStartedCount) {
  // Undoes the hiding done by the manager, which reuses its rows from one filling to the next.
  GetGameObject().SetActive(true);
  auto* catalogue = QuizCategoryController::Instance;
  quizCategoryData = catalogue ? catalogue->GetQuizCategoryById(categoryId) : nullptr;
  if (!quizCategoryData) return;
  if (categoryImage)
    categoryImage->sprite = SpriteAtlasController::GetQuizCategorySprite(categoryId);
  if (categoryImageText) categoryImageText->text = quizCategoryData->Name;
  if (categoryStatsTitleText) categoryStatsTitleText->text = quizCategoryData->Name;
  if (categoryStatsText) {
    // The localized text carries the placeholders, so each language can order figures and words
    // its own way. With 1 question and 0 quizzes, the words come from "Stats.Question" and
    // "Stats.Quizzes", as zero takes the plural.
    std::string figures = Scripts::Helpers::GetLocalizedString("Stats.FavoriteCategories.Desc");
    ReplaceAll(figures, "[value1]", std::to_string(questionsSeenCount));
    ReplaceAll(figures, "[value2]", std::to_string(categoryStartedCount));
    // Each figure is followed by its word, singular for exactly one.
    ReplaceAll(figures, "[questions]",
               Scripts::Helpers::GetLocalizedString(questionsSeenCount == 1 ? "Stats.Question"
                                                                            : "Stats.Questions"));
    ReplaceAll(figures, "[quizzes]",
               Scripts::Helpers::GetLocalizedString(categoryStartedCount == 1 ? "Stats.Quiz"
                                                                              : "Stats.Quizzes"));
    categoryStatsText->text = figures;
  }
  // Sets the button at once, so the row does not show an old label until the next tick.
  if (quizCategoryData->IsInCooldown()) {
    SetButtonColldownTimer();
  } else {
    SetButtonReadyToPlay();
  }
}

// Called on each tick during a cooldown, which makes the remaining time count down.
void UIFavoriteCategoryEntry::SetButtonColldownTimer() {
  if (actionButtonImage) actionButtonImage->color = cooldownColor;
  if (actionButtonText && quizCategoryData) {
    actionButtonText->text =
        Scripts::Helpers::GetTimerString(quizCategoryData->GetTimeLeftInCooldown(), true);
  }
}

void UIFavoriteCategoryEntry::SetButtonReadyToPlay() {
  if (actionButtonImage) actionButtonImage->color = readyToPlayColor;
  if (actionButtonText)
    actionButtonText->text = Scripts::Helpers::GetLocalizedString("Button.Play");
}

void UIFavoriteCategoryEntry::HandleOnTickAction() {
  if (!quizCategoryData) return;
  // The change from Cooldown to Unlocked is picked up here, so the button returns to Play without
  // a new Init. Other states leave it as it was last painted.
  switch (quizCategoryData->CurrentState) {
    case QuizCategoryData::State::Unlocked:
      SetButtonReadyToPlay();
      break;
    case QuizCategoryData::State::Cooldown:
      SetButtonColldownTimer();
      break;
    default:
      break;
  }
}

void UIFavoriteCategoryEntry::ActionButtonTapped() {
  if (!quizCategoryData || quizCategoryData->IsInCooldown()) return;
  // The local copy keeps the event and the prompt on the same category, even if a listener fills
  // this row anew in between.
  const QuizCategoryDataPtr category = quizCategoryData;
  OnQuizCategoryItemSelected.Raise(category);
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenQuizCategoryItemSelectedFeedback(category->ID);
}

}  // namespace com::ondrel::Velmora::QuizCategory
