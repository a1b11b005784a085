#include "quiz/QuizCategoryGenreController.h"

#include "engine/Log.h"
#include "engine/Statics.h"
namespace com::ondrel::Velmora::QuizCategory {

namespace {
const bool registered = engine::Statics::Register([] {
  QuizCategoryGenreController::Instance = nullptr;
  QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Clear();
});
}  // namespace

QuizCategoryGenreController* QuizCategoryGenreController::Instance = nullptr;
engine::Event<> QuizCategoryGenreController::OnQuizCategoryGenresLoaded;

void QuizCategoryGenreController::Awake() {
  (void)registered;
  Instance = this;
}

void QuizCategoryGenreController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The genre read from the cloud database comes with the quiz content.
void QuizCategoryGenreController::LoadQuizCategoryGenres() {
  engine::Log::Debug("QuizCategoryGenreController | LoadQuizCategoryGenres()");
}

}  // namespace com::ondrel::Velmora::QuizCategory
