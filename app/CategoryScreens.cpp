/*
 * Creates the widgets that show quiz categories and hangs them under the Content objects of two
 * screens. Control runs one way: the entry function finds each Content by path, a builder adds
 * panels and manager components, and AddTiles makes the tiles and puts their addresses into the
 * list of the component that runs the row. No category data is read here; the code creates
 * objects, sets fixed texts and wires pointers. The canvas with both screens has to be built
 * first, as the lookup happens once.
 */
#include "app/CategoryScreens.h"

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizCategoryGenreManager.h"
#include "quiz/QuizCategoryLastPlayedManager.h"
#include "quiz/QuizCategorySuggestionManager.h"
#include "quiz/UIActionBannerCategoryOfTheDay.h"
#include "quiz/UIActionBannerQuizOfTheDay.h"
#include "quiz/UIQuizCategoryGenre.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/UIActionBannerShowHide.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora::QuizCategory;
using engine::UiBuilder;
using QuizType = com::ondrel::Velmora::Scripts::Server::QuizType;

// These counts size the widgets, not the data: a row is built once with this many tiles, however
// many categories there are.
constexpr int kRowTiles = 4;
constexpr int kSuggestionTiles = 4;
constexpr int kGenreRows = 4;
constexpr int kGenreRowTiles = 6;

// One tile: a button whose label is the category's name, with the price (currency picture and
// amount), the owned marker, the cooldown timer, the rank and the two badges below it. The
// front end reads a tile as its visible texts, e.g. "History 300" or "History Owned 04:12:09".
UIQuizCategoryItem& AddTile(engine::GameObject& parent, const std::string& name) {
  auto& button = UiBuilder::AddButton(parent, name);
  auto& object = button.GetGameObject();
  auto& tile = object.AddComponent<UIQuizCategoryItem>();
  tile.button = &button;
  // Looked up, not added: the tile draws into the picture the button already has on the same
  // object.
  tile.taskImage = object.GetComponent<engine::Image>();
  tile.taskImageText = UiBuilder::LabelOf(object);

  // Picture and amount share one panel, so switching priceGo hides both at once.
  auto& price = UiBuilder::Panel(object, "Price", 200, 60);
  UiBuilder::AddImage(price, "Currency");
  tile.priceText = &UiBuilder::AddText(price, "Value");
  tile.priceGo = &price;

  auto& purchased = UiBuilder::Panel(object, "Purchased", 200, 60);
  UiBuilder::AddText(purchased, "Text", "Owned");
  tile.purchasedGo = &purchased;

  auto& status = UiBuilder::Panel(object, "Status", 200, 60);
  tile.statusText = &UiBuilder::AddText(status, "Timer");
  tile.statusGo = &status;

  auto& rank = UiBuilder::Panel(object, "Rank", 200, 60);
  UiBuilder::Panel(rank, "Ranking_level", 200, 60);
  tile.rankGo = &rank;

  tile.statusBadgeImage = &UiBuilder::AddImage(object, "StatusBadge");
  auto& offerBadge = UiBuilder::Panel(object, "OfferBadge", 200, 60);
  UiBuilder::AddText(offerBadge, "Text", "Daily task");
  // Its text is already set, so a visible badge would be read as part of the tile, as in "History
  // 300 Daily task"; it therefore starts hidden.
  offerBadge.SetActive(false);
  tile.offerBadgeGo = &offerBadge;
  return tile;
}

// Appends in the order the tiles are made, so index 0 is Tile1 when the list starts empty. The
// pointers are plain ones: the row's objects keep the tiles alive, not the list.
void AddTiles(engine::GameObject& row, int count, std::vector<UIQuizCategoryItem*>& tiles) {
  for (int i = 0; i < count; ++i) tiles.push_back(&AddTile(row, "Tile" + std::to_string(i + 1)));
}

// A daily-quiz banner: a button titled by the banner, with its description and reward; it hides
// while its quiz is not available.
template <typename Banner>
void AddActionBanner(engine::GameObject& parent, const std::string& name, QuizType quizType,
                     const std::string& title = {}, const std::string& description = {}) {
  auto& button = UiBuilder::AddButton(parent, name, title);
  auto& object = button.GetGameObject();
  auto& banner = object.AddComponent<Banner>();
  banner.backgroundImage = object.GetComponent<engine::Image>();
  banner.titleText = UiBuilder::LabelOf(object);
  banner.descriptionText = &UiBuilder::AddText(object, "Description", description);
  banner.rewardText = &UiBuilder::AddText(object, "Reward");
  // Has to name the same quiz as Banner does: the template argument picks what the button offers,
  // this value picks whose availability shows or hides it.
  object.AddComponent<com::ondrel::Velmora::UI::UIActionBannerShowHide>().quizType = quizType;
}

void BuildQuizTime(engine::GameObject& content) {
  auto& daily = UiBuilder::Panel(content, "DailyQuizzes", 1080, 300);
  AddActionBanner<com::ondrel::Velmora::Quiz::UIActionBannerQuizOfTheDay>(daily, "QuizOfTheDay", QuizType::QuizOfTheDay,
                                                                        "Quiz of the day",
                                                                        "Ten questions from every topic.");
  AddActionBanner<com::ondrel::Velmora::Quiz::UIActionBannerCategoryOfTheDay>(daily, "CategoryOfTheDay",
                                                                             QuizType::CategoryOfTheDay);

  auto& lastPlayed = UiBuilder::Panel(content, "LastPlayed", 1080, 300);
  // The row holds the categories played and those chosen in the tutorial, the latest first;
  // before any of them, every unlocked category. Its heading says so.
  UiBuilder::AddText(lastPlayed, "Title", "Your categories (last played first)");
  auto& lastPlayedList = lastPlayed.AddComponent<QuizCategoryLastPlayedManager>();
  AddTiles(lastPlayed, kRowTiles, lastPlayedList.quizCategoryItems);

  auto& suggestions = UiBuilder::Panel(content, "Suggestions", 1080, 300);
  UiBuilder::AddText(suggestions, "Title", "New categories");
  auto& suggestionList = suggestions.AddComponent<QuizCategorySuggestionManager>();
  AddTiles(suggestions, kSuggestionTiles, suggestionList.quizCategoryItems);
}

void BuildQuizThemes(engine::GameObject& content) {
  auto& genres = UiBuilder::Panel(content, "Genres", 1080, 1500);
  auto& genreList = genres.AddComponent<QuizCategoryGenreManager>();
  // Four rows of six tiles make 24. Each row gets its title and tiles first and joins genreList
  // last, so the manager is handed finished rows, named Genre1 to Genre4.
  for (int r = 0; r < kGenreRows; ++r) {
    auto& rowObject = UiBuilder::Panel(genres, "Genre" + std::to_string(r + 1), 1080, 320);
    auto& row = rowObject.AddComponent<UIQuizCategoryGenre>();
    row.titleText = &UiBuilder::AddText(rowObject, "Title");
    row.sortBoughtCategoriesToFront = true;
    AddTiles(rowObject, kGenreRowTiles, row.quizCategoryItems);
    genreList.quizCategoryGenres.push_back(&row);
  }
}

}  // namespace

// The paths have to match the names the canvas was built with. On a mismatch the lookup yields
// null and that screen stays without tiles, with no error logged here; the other screen is still
// filled.
void BuildCategoryScreens(engine::Scene& scene) {
  if (auto* content = scene.Find("Canvas/Screens/ScreenQuizTime/Content")) BuildQuizTime(*content);
  if (auto* content = scene.Find("Canvas/Screens/ScreenQuizThemes/Content"))
    BuildQuizThemes(*content);
}

}  // namespace app
