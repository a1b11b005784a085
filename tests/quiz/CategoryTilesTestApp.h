// The category tiles and lists as the player meets them: the real catalogue from the database
// stand-in, the dialogs, the quiz round, the energy and today's tasks, and tiles built the way
// the main scene builds them (a button with price, owned marker, timer, rank and badges).
#pragma once

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "offers/ActivitiesController.h"
#include "quiz/QuizController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "server/ActivitiesResponseParser.h"
#include "tests/quiz/ContentTestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackScreen.h"

namespace category_tiles_test {

using namespace content_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using QuizCategory::QuizCategoryDataPtr;
using QuizCategory::UIQuizCategoryItem;
using ItemType = QuizCategory::QuizCategoryManager::QuizCategoryItemType;
using UI::FeedbackScreenType;

// A tile under the parent, built as the main scene builds one: its widgets are set before it
// wakes.
template <typename Tile = UIQuizCategoryItem>
Tile& AddTile(engine::GameObject& parent, const std::string& name) {
  auto& object = parent.CreateChild(name);
  object.SetActive(false);
  auto& button = object.AddComponent<engine::Button>();
  auto& tile = object.AddComponent<Tile>();
  tile.button = &button;
  tile.taskImage = &object.AddComponent<engine::Image>();
  tile.taskImageText = &object.CreateChild("Label").AddComponent<engine::Text>();
  auto& price = object.CreateChild("Price");
  price.CreateChild("Currency").AddComponent<engine::Image>();
  tile.priceText = &price.CreateChild("Value").AddComponent<engine::Text>();
  tile.priceGo = &price;
  tile.purchasedGo = &object.CreateChild("Purchased");
  auto& status = object.CreateChild("Status");
  tile.statusGo = &status;
  tile.statusText = &status.CreateChild("Timer").AddComponent<engine::Text>();
  auto& rank = object.CreateChild("Rank");
  rank.CreateChild("Ranking_level");
  tile.rankGo = &rank;
  tile.statusBadgeImage = &object.CreateChild("StatusBadge").AddComponent<engine::Image>();
  auto& offerBadge = object.CreateChild("OfferBadge");
  offerBadge.SetActive(false);
  tile.offerBadgeGo = &offerBadge;
  object.SetActive(true);
  return tile;
}

class CategoryTilesTest : public ContentTest {
 protected:
  // In catalogue order: two owned categories, then four locked ones (one priced in diamonds).
  std::string Content() const override {
    return R"({"en": {
      "super_categories": {
        "a": {"str_id": "a", "name": "Alpha", "categories": {"geo": true, "movies": true}},
        "b": {"str_id": "b", "name": "Beta", "categories": {"history": true, "science": true}}
      },
      "categories": {
        "geo":     {"name": "Geography", "price": 0, "questionCount": 20},
        "history": {"name": "History", "price": 300, "questionCount": 20},
        "movies":  {"name": "Movies", "price": 400},
        "science": {"name": "Science", "price": 250, "currency": "diamonds"},
        "art":     {"name": "Art", "price": 200},
        "music":   {"name": "Music", "price": 150}
      }
    }})";
  }

  void SetUp() override {
    ContentTest::SetUp();
    auto& root = *SceneRef().Find("Content");
    quiz_ = &root.AddComponent<Quiz::QuizController>();
    root.AddComponent<Scripts::EnergyController>();
    activities_ = &root.AddComponent<Offerwall::ActivitiesController>();
    root.AddComponent<SpriteAtlasController>();
    genres_->LoadQuizCategoryGenres();
    Pump();
    LoadCatalogue();
    Category("geo")->CurrentState = State::Unlocked;
    Category("history")->CurrentState = State::Unlocked;
    Currency::GetShared(CurrencyType::Energy).Add(5);
    events_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
        [this](Quiz::QuizController::QuizState state, const Quiz::QuizQuestionPtr&) {
          if (state == Quiz::QuizController::QuizState::Load)
            loadedQuizzes_.push_back(quiz_->GetCurrentQuizCategoryData()->ID);
        });
  }

  // A screen object, inactive until the test shows it.
  engine::GameObject& HiddenScreen(const std::string& name) {
    auto& screen = SceneRef().CreateGameObject(name);
    screen.SetActive(false);
    return screen;
  }
  template <typename List>
  List& AddList(engine::GameObject& screen, int tiles) {
    auto& list = screen.AddComponent<List>();
    for (int i = 0; i < tiles; ++i)
      list.quizCategoryItems.push_back(&AddTile(screen, "Tile" + std::to_string(i)));
    return list;
  }

  // The ids shown by the active tiles, in order.
  template <typename List>
  static std::vector<std::string> Shown(const List& list) {
    std::vector<std::string> ids;
    for (auto* tile : list.quizCategoryItems)
      if (tile->GetGameObject().ActiveSelf() && tile->currentQuizCategoryData)
        ids.push_back(tile->currentQuizCategoryData->ID);
    return ids;
  }

  static void PressMainButton(FeedbackScreenType type) {
    auto data = std::make_shared<UI::FeedbackScreenData>();
    data->Type = type;
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(data);
  }

  void DailyTasks(const std::string& tasksJson) {
    activities_->HandleOnActivitiesResponse(
        Scripts::Server::ActivitiesResponseParser::ParseServerResponse(
            R"({"status": 200, "data": {"daily_tasks": )" + tasksJson + "}}"));
  }

  static std::string PurchaseAnswer(const std::string& id) {
    return R"({"status": 1200, "data": {"category": {"id": ")" + id +
           R"(", "result": "success"}, "user": {"coins": 700, "gold": 0}}})";
  }

  Quiz::QuizController* quiz_ = nullptr;
  Offerwall::ActivitiesController* activities_ = nullptr;
  std::vector<std::string> loadedQuizzes_;
};

}  // namespace category_tiles_test
