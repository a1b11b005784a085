// The genre catalogue against the database stand-in: the start-up order (sign-in, then genres,
// then categories), building the genres from their node, and the categories of a genre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CloudWorker.h"
#include "quiz/QuizCategoryGenreController.h"
#include "server/FirebaseController.h"
#include "tests/quiz/ContentTestApp.h"

namespace {

using namespace content_test;
using QuizCategory::QuizCategoryGenreData;
using Scripts::FirebaseController;

// Holds five genres, of which two can be shown; each of the other three fails for a different
// reason.
class QuizCategoryGenreControllerTest : public ContentTest {
 protected:
  // The keys are deliberately out of order, to show that the result follows key order and not the
  // order in the text. "gone" is listed by a genre but is no category.
  std::string Content() const override {
    return R"({"en": {
      "super_categories": {
        "b_world":   {"str_id": "world", "name": "World", "categories": {"geo": true, "gone": true, "animals": true}},
        "a_know":    {"name": "Knowledge", "minAppVersion": "1.0.0", "categories": {"history": true}},
        "c_future":  {"str_id": "future", "name": "Future", "minAppVersion": "2.0", "categories": {"history": true}},
        "d_broken":  {"str_id": "broken", "name": "Broken", "minAppVersion": "soon", "categories": {}},
        "e_noname":  {"str_id": "noname", "categories": {"geo": true}}
      },
      "categories": {
        "animals": {"name": "Animals", "price": 5},
        "geo":     {"name": "Geography", "price": 0},
        "history": {"name": "History", "price": 300}
      }
    }})";
  }

  // The load only sends the query; the genres are there once Pump has delivered the answer.
  void LoadGenres() {
    genres_->LoadQuizCategoryGenres();
    Pump();
  }
  std::vector<std::string> GenreIds() const {
    std::vector<std::string> ids;
    for (const auto& genre : genres_->GetAllQuizCategoryGenres()) ids.push_back(genre->ID);
    return ids;
  }
};

TEST_F(QuizCategoryGenreControllerTest, StartUp_GenresLoadAfterSignInAndCategoriesAfterGenres) {
  std::vector<std::string> order;
  // Each handler starts the next load, so a stage can begin only after the one before has
  // reported. The recorded strings show that order.
  events_ += FirebaseController::OnFirebaseDatabaseAvailable.Subscribe([&] {
    order.push_back("signed in");
    genres_->LoadQuizCategoryGenres();
  });
  events_ += QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Subscribe([&] {
    order.push_back("genres " + std::to_string(genres_->GetAllQuizCategoryGenres().size()));
    catalogue_->LoadQuizCategories();
  });
  events_ += QuizCategoryController::OnQuizCategoriesLoaded.Subscribe([&] {
    order.push_back("categories " + std::to_string(catalogue_->QuizCategories().size()));
  });
  // Added after all subscriptions, so that the sign-in event cannot pass before anyone listens.
  SceneRef().CreateGameObject("Cloud").AddComponent<FirebaseController>();
  // Each stage waits for an answer of its own, so a single pump does not carry the chain to its
  // end.
  for (int i = 0; i < 4; ++i) Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"signed in", "genres 2", "categories 3"}));
  EXPECT_TRUE(Logged("LoadQuizCategoryGenres: en/super_categories"));
}

TEST_F(QuizCategoryGenreControllerTest,
       Genres_KeepDatabaseOrderAndLeaveOutWhatThisVersionCannotShow) {
  int loaded = 0;
  events_ += QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Subscribe([&] { ++loaded; });
  LoadGenres();
  EXPECT_EQ(loaded, 1);
  // "c_future" is missing because it asks for version 2.0, above that of the test app. The two
  // broken genres are logged and skipped without stopping the load.
  EXPECT_EQ(GenreIds(), (std::vector<std::string>{"a_know", "b_world"}));
  EXPECT_TRUE(Logged(
      "QuizCategoryGenreController | Genre 'd_broken' left out: its minimum app version 'soon' "
      "cannot be read"));
  EXPECT_TRUE(Logged("QuizCategoryGenreController | Genre 'e_noname' left out: it has no name"));

  const auto world = genres_->GetQuizCategoryGenre("b_world");
  ASSERT_TRUE(world);
  EXPECT_EQ(world->StringId, "world");
  EXPECT_EQ(world->Name, "World");
  // The category ids come in key order. "gone" stays in the genre's own list; it is dropped only
  // when the ids are looked up in the catalogue.
  EXPECT_EQ(world->QuizCategories, (std::vector<std::string>{"animals", "geo", "gone"}));
  EXPECT_EQ(genres_->GetQuizCategoryGenre("a_know")->StringId, "") << "no str_id";
  EXPECT_EQ(genres_->GetQuizCategoryGenre("c_future"), nullptr);

  // Only the ID is filled in, so equality must rest on the ID and not on the name or categories.
  QuizCategoryGenreData same;
  same.ID = "b_world";
  EXPECT_TRUE(world->Equals(same));
}

TEST_F(QuizCategoryGenreControllerTest, CategoriesOfAGenre_AreTheListedOnesInTheGenresOrder) {
  // The lookup joins both sets, so genres and catalogue must both be loaded first.
  LoadGenres();
  LoadCatalogue();
  const auto world = genres_->GetQuizCategoriesByGenre("b_world");
  ASSERT_TRUE(world);
  ASSERT_EQ(world->size(), 2u);
  EXPECT_EQ((*world)[0]->ID, "animals");
  EXPECT_EQ((*world)[1]->ID, "geo");
  EXPECT_TRUE(Logged("Quiz category is not valid: gone"));
  // A genre that was left out gives no list at all, which differs from a genre whose list is
  // empty.
  EXPECT_FALSE(genres_->GetQuizCategoriesByGenre("c_future"));
}

}  // namespace
