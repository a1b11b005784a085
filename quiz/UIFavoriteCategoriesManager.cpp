/*
 * Ranks the categories by questions played and deals them out to a fixed set of rows each time the
 * panel is enabled. Starting a quiz takes two events: a row's press stores its category here, and
 * the player's answer to the prompt then loads it. The stored category links the two, so the press
 * must arrive before the answer.
 */
#include "quiz/UIFavoriteCategoriesManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/PlayerStats.h"
#include "engine/GameObject.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/UIFavoriteCategoryEntry.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::QuizCategory {

void UIFavoriteCategoriesManager::OnEnable() {
  Init();
  subscriptions_ += UIFavoriteCategoryEntry::OnQuizCategoryItemSelected.Subscribe(
      [this](const QuizCategoryDataPtr& category) { HandleOnQuizCategoryItemSelected(category); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
}

void UIFavoriteCategoriesManager::OnDisable() { subscriptions_.Clear(); }

void UIFavoriteCategoriesManager::ClearLastPlayedList() {
  // Only hides the rows; their contents stay until Init fills them again.
  for (auto* entry : uiFavoriteCategoryEntries) {
    if (entry) entry->GetGameObject().SetActive(false);
  }
}

void UIFavoriteCategoriesManager::Init() {
  const PlayerStats* stats = PlayerStats::Instance;
  if (!stats || stats->GetCategoryQuestionPlayedDict().empty()) {
    ClearLastPlayedList();
    return;
  }
  const PlayerStats::CountDictionary& started = stats->GetCategoryStartedDict();
  // A copy, because sorting and filtering below must not touch the player's statistics.
  PlayerStats::CountDictionary played = stats->GetCategoryQuestionPlayedDict();
  // The stable sort keeps ties in their stored order: counts of 5, 9 and 5 become 9, 5, 5 with the
  // earlier 5 still first.
  std::stable_sort(played.begin(), played.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // Categories this version of the app does not list are left out.
  auto* catalogue = QuizCategoryController::Instance;
  // Filtering before the rows are dealt out keeps an unknown category from taking up a row.
  // Without a catalogue every category is removed and all rows are hidden.
  std::erase_if(played, [catalogue](const auto& pair) {
    return !catalogue || !catalogue->GetQuizCategoryById(pair.first);
  });
  size_t next = 0;
  for (auto* entry : uiFavoriteCategoryEntries) {
    // A missing row is skipped before next advances, so its category goes to the following row
    // instead of being lost.
    if (!entry) continue;
    if (next >= played.size()) {
      entry->GetGameObject().SetActive(false);
      continue;
    }
    const auto& favourite = played[next++];
    const auto& id = favourite.first;
    const auto startedAt = std::find_if(started.begin(), started.end(), [&id](const auto& p) { return p.first == id; });
    // A category without a start count gets 0. The row's Init also makes it visible again after an
    // earlier hiding.
    entry->Init(id, favourite.second, startedAt == started.end() ? 0u : startedAt->second);
  }
}

void UIFavoriteCategoriesManager::HandleOnQuizCategoryItemSelected(const QuizCategoryDataPtr& category) {
  quizCategoryData = category;
}

void UIFavoriteCategoriesManager::HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& screenData) {
  // An answer without a previous row press has no category to start and is ignored.
  if (!screenData || !quizCategoryData) return;
  if (screenData->Type != UI::FeedbackScreenType::StartQuiz && screenData->Type != UI::FeedbackScreenType::StartQuizNoEnergy)
    return;
  if (auto* quiz = Quiz::QuizController::Instance) quiz->LoadQuiz(Quiz::QuizController::QuizType::Category, quizCategoryData);
}

}  // namespace com::ondrel::Velmora::QuizCategory
