// The quiz category catalogue: every category this app version may list, in database order,
// with its saved state. Lookups by id serve the whole app; an id containing "tutorial" yields a
// fresh free three-question category for the first-run tutorial.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryController : public engine::Component {
 public:
  static QuizCategoryController* Instance;

  // The catalogue has been built.
  static engine::Event<> OnQuizCategoriesLoaded;
  // A category has been bought and unlocked.
  static engine::Event<> OnQuizCategoriePurchased;
  // False until the owned-categories answer has been applied.
  static bool LoadedPurchasedCategories;

  // Asks for the catalogue; the answer builds it and raises OnQuizCategoriesLoaded.
  void LoadQuizCategories();
  // Adds a category in catalogue order (the catalogue's builder); a known id is replaced.
  void AddQuizCategory(QuizCategoryDataPtr category);

  // None (with a warning) for an empty or unknown id; a new pseudo-category for "tutorial" ids.
  QuizCategoryDataPtr GetQuizCategoryById(std::string_view id) const;
  bool IsQuizCategoryValid(std::string_view id) const;
  const std::vector<QuizCategoryDataPtr>& QuizCategories() const { return quizCategories_; }

  // Saves every category's record in catalogue order (no flush).
  void SaveValues();
  // Applies the saved records, once per run.
  void LoadValues();
  void LoadSavedQuizCategories();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<QuizCategoryDataPtr> quizCategories_;
  bool loadedQuizCategorySave_ = false;
};

}  // namespace com::ondrel::Velmora::QuizCategory
