/*
 * Fetches the genre node of the content language and turns it into an in-memory catalogue that
 * other screens query by id. LoadQuizCategoryGenres only sends the request; the reply arrives
 * through the shared FirebaseController event, is filtered by its callback type and then merged
 * into quizCategoryGenres_. The component has to be enabled when the reply comes in, because its
 * subscription lasts from OnEnable to OnDisable. Lookups hand out the shared records themselves,
 * so a caller that edits one edits the catalogue.
 */
#include "quiz/QuizCategoryGenreController.h"

#include <memory>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "quiz/QuizCategoryController.h"

namespace com::ondrel::Velmora::QuizCategory {

namespace {
const bool registered = engine::Statics::Register([] {
  QuizCategoryGenreController::Instance = nullptr;
  QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Clear();
});

using Scripts::FirebaseController;
using Scripts::Helpers;

std::string ContentLanguage() {
  return Balancing::Instance ? Balancing::Instance->GetSupportedLanguage() : std::string("en");
}
}  // namespace

QuizCategoryGenreController* QuizCategoryGenreController::Instance = nullptr;
engine::Event<> QuizCategoryGenreController::OnQuizCategoryGenresLoaded;

void QuizCategoryGenreController::Awake() {
  (void)registered;
  Instance = this;
}

void QuizCategoryGenreController::OnEnable() {
  subscriptions_ += FirebaseController::OnDataFetched.Subscribe(
      [this](FirebaseController::CallbackType type, const platform::DataSnapshot& snapshot) {
        HandleOnDataFetched(type, snapshot);
      });
}

void QuizCategoryGenreController::OnDisable() {
  subscriptions_.Clear();
}

void QuizCategoryGenreController::OnDestroy() {
  // Another controller may have taken Instance over in its own Awake, so only the current holder
  // clears it.
  if (Instance == this) Instance = nullptr;
}

void QuizCategoryGenreController::LoadQuizCategoryGenres() {
  const std::string path = ContentLanguage() + "/super_categories";
  FirebaseController::GetDatabaseReference(FirebaseController::CallbackType::QuizCategoryGenre,
                                           path, false);
  engine::Log::Debug("LoadQuizCategoryGenres: " + path);
}

void QuizCategoryGenreController::HandleOnDataFetched(FirebaseController::CallbackType callbackType,
                                                      const platform::DataSnapshot& snapshot) {
  // The event also carries the replies to other kinds of read, such as quiz questions, which must
  // not be parsed as genres.
  if (callbackType != FirebaseController::CallbackType::QuizCategoryGenre) return;
  InitQuizCategoryGenres(snapshot);
}

void QuizCategoryGenreController::InitQuizCategoryGenres(const platform::DataSnapshot& snapshot) {
  for (const auto& node : snapshot.Children()) {
    auto genre = std::make_shared<QuizCategoryGenreData>(quizCategoryGenre);
    std::string why;
    if (!genre->Init(node, &why)) {
      engine::Log::Warning("QuizCategoryGenreController | Genre '" + node.Key() +
                           "' left out: " + why);
      continue;
    }
    const int comparison = Helpers::CompareAppVersion(genre->MinAppVersion);
    // The special value is tested before the sign of the result, so an unreadable version gets its
    // own warning instead of passing for a newer or older one.
    if (comparison == Helpers::CannotCompareVersions) {
      engine::Log::Warning("QuizCategoryGenreController | Genre '" + genre->ID +
                           "' left out: its minimum app version '" + genre->MinAppVersion +
                           "' cannot be read");
      continue;
    }
    // A positive result is taken as a genre that needs a newer app; it is left out without a
    // warning, since this is an ordinary case.
    if (comparison > 0) continue;
    bool replaced = false;
    // A genre with a known id replaces its record in place: with a, b, c in the list, a new b
    // stays second. Only an unknown id is appended.
    for (auto& existing : quizCategoryGenres_) {
      if (existing->Equals(*genre)) {
        existing = genre;
        replaced = true;
      }
    }
    if (!replaced) quizCategoryGenres_.push_back(genre);
  }
  OnQuizCategoryGenresLoaded.Raise();
}

std::vector<QuizCategoryGenreDataPtr> QuizCategoryGenreController::GetAllQuizCategoryGenres()
    const {
  return quizCategoryGenres_;
}

QuizCategoryGenreDataPtr QuizCategoryGenreController::GetQuizCategoryGenre(
    std::string_view id) const {
  for (const auto& genre : quizCategoryGenres_) {
    if (genre->ID == id) return genre;
  }
  return nullptr;
}

std::optional<std::vector<QuizCategoryDataPtr>>
QuizCategoryGenreController::GetQuizCategoriesByGenre(std::string_view id) const {
  const QuizCategoryGenreDataPtr genre = GetQuizCategoryGenre(id);
  // No value means the genre is unknown, while an empty list means the genre exists but none of
  // its categories can be found.
  if (!genre) return std::nullopt;
  std::vector<QuizCategoryDataPtr> categories;
  auto* catalogue = QuizCategoryController::Instance;
  if (!catalogue) return categories;
  for (const auto& categoryId : genre->QuizCategories) {
    if (auto category = catalogue->GetQuizCategoryById(categoryId)) categories.push_back(category);
  }
  return categories;
}

}  // namespace com::ondrel::Velmora::QuizCategory
