// The genre catalogue read from the cloud database once per run, at start-up before the
// categories: each genre with its category ids, in database order, for the genre screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DataSnapshot.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizCategoryGenreData.h"
#include "server/FirebaseController.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryGenreController : public engine::Component {
 public:
  static QuizCategoryGenreController* Instance;

  // The genre catalogue has been built.
  static engine::Event<> OnQuizCategoryGenresLoaded;

  // The record every genre is copied from before its node fills it.
  QuizCategoryGenreData quizCategoryGenre;

  // Reads the genres of the content language from the cloud database.
  void LoadQuizCategoryGenres();
  void HandleOnDataFetched(Scripts::FirebaseController::CallbackType callbackType,
                           const platform::DataSnapshot& snapshot);
  // Builds the catalogue from the super-categories node, then raises OnQuizCategoryGenresLoaded.
  void InitQuizCategoryGenres(const platform::DataSnapshot& snapshot);

  // A new list of all genres in catalogue order.
  std::vector<QuizCategoryGenreDataPtr> GetAllQuizCategoryGenres() const;
  // None for an id outside the catalogue.
  QuizCategoryGenreDataPtr GetQuizCategoryGenre(std::string_view id) const;
  // None for a genre outside the catalogue; otherwise the genre's categories that the
  // catalogue holds, in the genre's order.
  std::optional<std::vector<QuizCategoryDataPtr>> GetQuizCategoriesByGenre(
      std::string_view id) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<QuizCategoryGenreDataPtr> quizCategoryGenres_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
