/*
 * Fills the genre rows of the screen and acts on the dialogs opened from them. Init runs on each
 * enable: it takes the catalogue's genres, sorts them by recent play, drops filtered and empty
 * ones and hands each remaining genre to the next row view. The event handlers remember the last
 * picked category in currentQuizCategoryData, and the dialog handler later starts or buys that
 * one. Nothing here follows catalogue changes while the screen is shown; the rows change only when
 * Init runs again.
 */
#include "quiz/QuizCategoryGenreManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryGenreController.h"
#include "quiz/QuizCategoryManager.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/UIQuizCategoryGenre.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::QuizCategory {

void QuizCategoryGenreManager::OnEnable() {
  subscriptions_ += UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr& category) { HandleOnQuizCategoryItemSelect(category); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += Quiz::SpecialQuizController::OnSpecialQuizCategorySelected.Subscribe(
      [this](const QuizCategoryDataPtr& category) { HandleOnSpecialQuizCategorySelected(category); });
  Init();
}

void QuizCategoryGenreManager::OnDisable() {
  subscriptions_.Clear();
}

void QuizCategoryGenreManager::Init() {
  auto* genreCatalogue = QuizCategoryGenreController::Instance;
  // Counts the rows used, not the genres seen, so a filtered or empty genre leaves no gap between
  // the rows.
  size_t row = 0;
  if (genreCatalogue) {
    for (const auto& genre :
         SortGenresByLastPlayedGenres(genreCatalogue->GetAllQuizCategoryGenres())) {
      if (row >= quizCategoryGenres.size()) break;
      if (std::find(superCategoriesToFilter.begin(), superCategoriesToFilter.end(),
                    genre->StringId) != superCategoriesToFilter.end()) {
        continue;
      }
      const auto categories = genreCatalogue->GetQuizCategoriesByGenre(genre->ID);
      // Covers both a genre the catalogue does not know and one whose categories are all missing;
      // neither may take up a row.
      if (!categories || categories->empty()) continue;
      UIQuizCategoryGenre* view = quizCategoryGenres[row++];
      if (!view) continue;
      view->GetGameObject().SetActive(true);
      view->Init(genre->Name, *categories);
    }
  }
  // Rows left over from an earlier, longer list are switched off; without a genre catalogue row is
  // still 0 and all of them are.
  for (; row < quizCategoryGenres.size(); ++row) {
    if (quizCategoryGenres[row]) quizCategoryGenres[row]->GetGameObject().SetActive(false);
  }
}

std::vector<QuizCategoryGenreDataPtr> QuizCategoryGenreManager::SortGenresByLastPlayedGenres(
    std::vector<QuizCategoryGenreDataPtr> genres) const {
  auto* catalogue = QuizCategoryController::Instance;
  auto* genreCatalogue = QuizCategoryGenreController::Instance;
  if (!catalogue || !genreCatalogue) return genres;
  std::vector<QuizCategoryDataPtr> recent = catalogue->GetListOfLastPlayedQuizCategories();
  // A player without any history gets the genres of the unlocked categories first instead.
  if (recent.empty()) recent = catalogue->GetListOfAllUnlockedQuizCategories();

  std::vector<QuizCategoryGenreDataPtr> found;
  for (const auto& category : recent) {
    // Free categories do not move their genre forward; only those with a price count.
    if (!category || category->Price <= 0) continue;
    for (const auto& genre : genreCatalogue->GetAllQuizCategoryGenres()) {
      const bool holds = std::find(genre->QuizCategories.begin(), genre->QuizCategories.end(),
                                   category->ID) != genre->QuizCategories.end();
      if (!holds) continue;
      // A genre is noted at its first hit only, so its place follows the most recent of its
      // categories.
      const bool known =
          std::any_of(found.begin(), found.end(), [&](const auto& g) { return g->Equals(*genre); });
      if (!known) found.push_back(genre);
    }
  }
  // Inserting the reversed list at the front one by one leaves it in the order it was found.
  std::reverse(found.begin(), found.end());
  // With B found before A the reversed list is A, B: A goes to the front, then B before it, which
  // gives B, A and the rest. The old entry is erased first so that no genre appears twice.
  for (const auto& genre : found) {
    genres.erase(std::remove_if(genres.begin(), genres.end(),
                                [&](const auto& g) { return g && g->Equals(*genre); }),
                 genres.end());
    genres.insert(genres.begin(), genre);
  }
  return genres;
}

void QuizCategoryGenreManager::HandleOnQuizCategoryItemSelect(const QuizCategoryDataPtr& category) {
  currentQuizCategoryData = category;
}

void QuizCategoryGenreManager::HandleOnSpecialQuizCategorySelected(
    const QuizCategoryDataPtr& category) {
  currentQuizCategoryData = category;
}

void QuizCategoryGenreManager::HandleOnFeedbackScreenCallToAction(
    const UI::FeedbackScreenDataPtr& screenData) {
  if (!screenData) return;
  // Falls back to the round's current category and stores it in currentQuizCategoryData when
  // nothing was picked here.
  const QuizCategoryDataPtr category = QuizCategoryManager::CallToActionCategory(currentQuizCategoryData);
  if (!category) return;
  switch (screenData->Type) {
    case UI::FeedbackScreenType::StartQuiz:
    case UI::FeedbackScreenType::CategoryPurchaseSuccess:
    case UI::FeedbackScreenType::StartQuizNoEnergy:
      QuizCategoryManager::StartCategoryQuiz(category);
      break;
    case UI::FeedbackScreenType::CategoryPurchaseAsk:
      QuizCategoryManager::BuyCategory(category);
      break;
    default:
      break;
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
