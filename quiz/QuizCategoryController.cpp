#include "quiz/QuizCategoryController.h"

#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace com::ondrel::Velmora::QuizCategory {

using Scripts::Helpers;

QuizCategoryController* QuizCategoryController::Instance = nullptr;
engine::Event<> QuizCategoryController::OnQuizCategoriesLoaded;
engine::Event<> QuizCategoryController::OnQuizCategoriePurchased;
bool QuizCategoryController::LoadedPurchasedCategories = false;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  QuizCategoryController::Instance = nullptr;
  QuizCategoryController::OnQuizCategoriesLoaded.Clear();
  QuizCategoryController::OnQuizCategoriePurchased.Clear();
  QuizCategoryController::LoadedPurchasedCategories = false;
});
}  // namespace

void QuizCategoryController::Awake() {
  Instance = this;
}

void QuizCategoryController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void QuizCategoryController::LoadQuizCategories() {
  // The catalogue is read from the cloud database once that client exists; until then the
  // categories added by the scene make up the catalogue. The answer comes on a later frame, as
  // the database's would.
  Invoke("LoadQuizCategories", 0.0, [this] {
    OnQuizCategoriesLoaded.Raise();
    LoadValues();
  });
}

void QuizCategoryController::AddQuizCategory(QuizCategoryDataPtr category) {
  if (!category) return;
  for (auto& existing : quizCategories_) {
    if (existing->ID == category->ID) {
      existing = std::move(category);
      return;
    }
  }
  quizCategories_.push_back(std::move(category));
}

QuizCategoryDataPtr QuizCategoryController::GetQuizCategoryById(std::string_view id) const {
  if (id.empty()) {
    engine::Log::Warning("Unable to get QuizCategoryData for null or empty ID!");
    return nullptr;
  }
  if (id.find("tutorial") != std::string_view::npos) {
    auto tutorial = std::make_shared<QuizCategoryData>();
    tutorial->ID = std::string(id);
    tutorial->Name = Helpers::GetLocalizedString("Quiz.Tutorial.Title");
    tutorial->MinAppVersion = "1.1.0";
    tutorial->CurrencyType = CurrencyType::Coin;
    tutorial->Price = 0;
    tutorial->QuestionCount = 3;
    tutorial->CurrentState = QuizCategoryData::State::Unlocked;
    return tutorial;
  }
  for (const auto& category : quizCategories_) {
    if (category->ID == id) return category;
  }
  engine::Log::Warning("Quiz category is not valid: " + std::string(id));
  return nullptr;
}

bool QuizCategoryController::IsQuizCategoryValid(std::string_view id) const {
  if (id.empty()) {
    engine::Log::Warning("Unable to check validity of category with empty id!");
    return false;
  }
  for (const auto& category : quizCategories_) {
    if (category->ID == id) return true;
  }
  return false;
}

void QuizCategoryController::SaveValues() {
  for (const auto& category : quizCategories_) category->Save();
}

void QuizCategoryController::LoadValues() {
  if (loadedQuizCategorySave_) return;
  loadedQuizCategorySave_ = true;
  LoadSavedQuizCategories();
}

void QuizCategoryController::LoadSavedQuizCategories() {
  for (const auto& category : quizCategories_) category->Load();
}

}  // namespace com::ondrel::Velmora::QuizCategory
