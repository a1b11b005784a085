/*
 * Builds the task views in three places of the main canvas: a season banner on the home list, an
 * influencer banner and the daily task list in quiz time, and the season dialog on the dialog
 * layer. BuildTaskScreens finds each place by path and skips what is missing, so the views do not
 * depend on each other. The builders only create objects and fill component fields; texts,
 * pictures and states are left to those components. The season controller has its own entry point
 * because it is created before any of these views.
 */
#include "app/TaskScreens.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/SeasonChallengeController.h"
#include "offers/UIActionBannerInfluencer.h"
#include "offers/UIActionBannerSeasonChallenge.h"
#include "offers/UIDailyTaskEntry.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "offers/UIDailyTasksManager.h"
#include "offers/UIFeedbackScreenSeasonChallenge.h"
#include "offers/UISeasonChallengeTaskEntry.h"
#include "ui/UIController.h"
#include "ui/UIScreenButtonAction.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;

constexpr float kWidth = 1080;
constexpr int kDailyTaskTiles = 4;
constexpr int kMonthlyTaskTiles = 3;
// These paths must match the names of objects built earlier. A renamed object is not found, and
// the views under it are left out with an error in the log.
constexpr const char* kHomeList = "Canvas/Screens/ScreenHomeScreen/Content/Scroll/List";
constexpr const char* kQuizTime = "Canvas/Screens/ScreenQuizTime/Content";
constexpr const char* kDialogLayer = "Canvas/DialogLayer";

// One task tile: the tile is its own button; its texts make the line a player reads.
Offerwall::UIDailyTaskEntry& MakeTaskTile(engine::GameObject& parent, const std::string& name) {
  // Shared by the daily list and the season dialog, so a change to the tile shows in both.
  engine::Button& button = UiBuilder::AddButton(parent, name);
  engine::GameObject& tile = button.GetGameObject();
  auto& entry = tile.AddComponent<Offerwall::UIDailyTaskEntry>();
  entry.button = &button;
  entry.taskImage = &UiBuilder::AddImage(tile, "TaskImage");
  entry.taskImageText = &UiBuilder::AddText(tile, "TaskImageText");
  entry.statusBadgeImage = &UiBuilder::AddImage(tile, "StatusBadge");
  // The group objects act as switches: text and image are children of the group, so hiding the
  // group hides them together.
  entry.statusGo = &UiBuilder::Panel(tile, "Status", 600, 60);
  entry.statusText = &UiBuilder::AddText(*entry.statusGo, "Text");
  entry.statusImage = &UiBuilder::AddImage(*entry.statusGo, "Image");
  entry.rankGo = &UiBuilder::Panel(tile, "Rank", 200, 60);
  entry.rankTitleText = &UiBuilder::AddText(*entry.rankGo, "Title");
  entry.rankStarImage = &UiBuilder::AddImage(*entry.rankGo, "Star");
  // A child of the tile and not of the rank group, so the level can show while the rank title and
  // star are hidden.
  entry.rankLevelGo = &UiBuilder::Panel(tile, "RankLevel", 200, 60);
  entry.rankLevelText = &UiBuilder::AddText(*entry.rankLevelGo, "Text");
  entry.purchasedGo = &UiBuilder::Panel(tile, "Purchased", 100, 60);
  entry.priceGo = &UiBuilder::Panel(tile, "Price", 200, 60);
  entry.priceText = &UiBuilder::AddText(*entry.priceGo, "Text");
  // Not stored in the entry: the icon needs no updates and follows the price group's visibility.
  UiBuilder::AddImage(*entry.priceGo, "Icon");
  // Starts hidden, so a tile that is given no task does not appear as an empty button.
  tile.SetActive(false);
  return entry;
}

void BuildTaskList(engine::GameObject& list) {
  engine::GameObject& panel = UiBuilder::Panel(list, "DailyTasks", kWidth, 700);
  UiBuilder::AddText(panel, "Title", "Daily tasks");
  engine::GameObject& tiles = UiBuilder::Panel(panel, "Tiles", kWidth, 600);
  auto& manager = tiles.AddComponent<Offerwall::UIDailyTasksManager>();
  // Tiles are appended in display order, so list entry 0 is "Task1" and entry 3 is "Task4".
  for (int i = 0; i < kDailyTaskTiles; ++i)
    manager.dailyTaskEntries.push_back(&MakeTaskTile(tiles, "Task" + std::to_string(i + 1)));

  // The partner daily task: the day's app offer, its bonus and its status.
  engine::Button& fyberButton = UiBuilder::AddButton(tiles, "FyberDailyTask");
  engine::GameObject& fyber = fyberButton.GetGameObject();
  auto& partner = fyber.AddComponent<Offerwall::UIDailyTaskFyberEntry>();
  partner.button = &fyberButton;
  partner.appIconImage = &UiBuilder::AddImage(fyber, "AppIcon");
  partner.taskTitleText = &UiBuilder::AddText(fyber, "Title");
  partner.appTaskRewardGo = &UiBuilder::Panel(fyber, "AppReward", 200, 60);
  // Each amount after its currency picture, so the line reads "+25 coins".
  partner.appTaskRewardImage = &UiBuilder::AddImage(*partner.appTaskRewardGo, "Icon");
  partner.appTaskRewardText = &UiBuilder::AddText(*partner.appTaskRewardGo, "Text");
  engine::GameObject& bonus = UiBuilder::Panel(fyber, "DailyTaskReward", 200, 60);
  partner.dailyTaskRewardImage = &UiBuilder::AddImage(bonus, "Icon");
  partner.dailyTaskRewardText = &UiBuilder::AddText(bonus, "Text");
  partner.statusGo = &UiBuilder::Panel(fyber, "Status", 400, 60);
  partner.statusText = &UiBuilder::AddText(*partner.statusGo, "Text");
  partner.statusImage = &UiBuilder::AddImage(*partner.statusGo, "Image");
  // Kept in a field of its own, outside the list of ordinary entries, because it is a different
  // component type with app and bonus rewards. Unlike the tiles from MakeTaskTile, its button is
  // not hidden here.
  manager.dailyTaskFyberEntry = &partner;

  engine::Button& seasonButton = UiBuilder::AddButton(tiles, "SeasonChallengeTask");
  engine::GameObject& season = seasonButton.GetGameObject();
  // This tile is not handed to the manager. It shares the parent panel, but its component has to
  // keep itself up to date.
  auto& tile = season.AddComponent<Offerwall::UISeasonChallengeTaskEntry>();
  tile.taskIconImage = &UiBuilder::AddImage(season, "Icon");
  tile.taskDescriptionText = &UiBuilder::AddText(season, "Description");
  tile.taskBadgeImage = &UiBuilder::AddImage(season, "Badge");
  // A child of the badge picture, so hiding the picture's object takes the text with it.
  tile.taskBadgeText = &UiBuilder::AddText(tile.taskBadgeImage->GetGameObject(), "Text");
  tile.priceGo = &UiBuilder::Panel(season, "Price", 200, 60);
  tile.rewardImage = &UiBuilder::AddImage(*tile.priceGo, "Icon");
  tile.rewardText = &UiBuilder::AddText(*tile.priceGo, "Text");
}

void BuildSeasonBanner(engine::GameObject& list) {
  engine::Button& button = UiBuilder::AddButton(list, "SeasonChallengeBanner");
  engine::GameObject& object = button.GetGameObject();
  auto& banner = object.AddComponent<Offerwall::UIActionBannerSeasonChallenge>();
  // AddButton already placed an Image on the object; the banner reuses it as its background, so
  // changing the background changes the button's own picture.
  banner.backgroundImage = object.GetComponent<engine::Image>();
  banner.titleText = &UiBuilder::AddText(object, "Title");
  banner.titleText->hasOutline = true;
  banner.descText = &UiBuilder::AddText(object, "Desc");
  banner.priceText = &UiBuilder::AddText(object, "Price");
}

void BuildInfluencerBanner(engine::GameObject& content) {
  engine::Button& button = UiBuilder::AddButton(content, "InfluencerBanner");
  engine::GameObject& object = button.GetGameObject();
  auto& banner = object.AddComponent<Scripts::UIActionBannerInfluencer>();
  banner.backgroundImage = object.GetComponent<engine::Image>();
  banner.titleText = &UiBuilder::AddText(object, "Title");
  // The campaign's category is played from the categories screen.
  object.AddComponent<UI::UIScreenButtonAction>().targetScreen = UI::UIController::GameScreen::QuizThemes;
}

// The dialog view of the season's progress, framed as the other dialog views are: a modal panel
// with a tap-outside button and the title, the two pages, the join call-to-action and a close
// button.
void BuildSeasonDialog(engine::GameObject& layer) {
  engine::GameObject& view = UiBuilder::Panel(layer, "SeasonChallengeProgress", 1080, 1920);
  engine::GameObject& panel = UiBuilder::Panel(view, "Panel", 900, 1200);
  // Only the inner panel is hidden. The outer view stays active and carries the dialog component,
  // which receives the panel as contentPanel and so can open it from outside.
  panel.SetActive(false);
  panel.AddComponent<engine::InputBlocker>();
  engine::Button& outside = UiBuilder::AddButton(panel, "TapOutside", "");
  engine::Text& title = UiBuilder::AddText(panel, "Title");
  auto& dialog = view.AddComponent<Offerwall::UIFeedbackScreenSeasonChallenge>();

  dialog.page1Go = &UiBuilder::Panel(panel, "JoinPage", 900, 900);
  engine::GameObject& tasks = UiBuilder::Panel(*dialog.page1Go, "MonthlyTasks", 900, 600);
  // The three monthly tiles belong to the join page and vanish with it when the second page is
  // shown.
  for (int i = 0; i < kMonthlyTaskTiles; ++i)
    dialog.monthlyTaskEntries.push_back(&MakeTaskTile(tasks, "Task" + std::to_string(i + 1)));
  dialog.legalNoticeText = &UiBuilder::AddText(*dialog.page1Go, "LegalNotice", "", true);
  dialog.page2Go = &UiBuilder::Panel(panel, "ParticipantPage", 900, 900);
  UiBuilder::AddText(*dialog.page2Go, "Text", "You take part in this season's challenge. Good luck!");
  // The join page is left on and the participant page off, so exactly one page is active before
  // the dialog makes its own choice.
  dialog.page2Go->SetActive(false);

  // Placed on the panel and not inside a page, so switching pages does not hide it. The dialog
  // holds its picture and label as well as the button, to restyle it when the page changes.
  engine::Button& join = UiBuilder::AddButton(panel, "CallToAction");
  dialog.joinButton = &join;
  dialog.buttonImage = join.GetComponent<engine::Image>();
  dialog.buttonText = UiBuilder::LabelOf(join.GetGameObject());
  dialog.closeButton = &UiBuilder::AddButton(panel, "CloseButton", "X").GetGameObject();
  dialog.backgroundCloseButton = &outside;
  dialog.titleText = &title;
  dialog.contentPanel = &panel;
}

}  // namespace

void BuildSeasonChallengeController(engine::Scene& scene) {
  scene.CreateGameObject("SeasonChallengeController")
      .AddComponent<Offerwall::SeasonChallengeController>();
}

void BuildTaskScreens(engine::Scene& scene) {
  // Logs a missing object and returns null, so each caller below needs only a plain check. The
  // message names the path, which tells a renamed object apart from a view that is merely hidden.
  auto find = [&scene](const char* path) {
    engine::GameObject* object = scene.Find(path);
    if (!object)
      engine::Log::Error("TaskScreens | '" + std::string(path) + "' is missing; its task views are left out");
    return object;
  };
  if (engine::GameObject* list = find(kHomeList)) BuildSeasonBanner(*list);
  if (engine::GameObject* quizTime = find(kQuizTime)) {
    // Beside the daily-quiz banners when quiz time has them.
    engine::GameObject* banners = quizTime->Find("DailyQuizzes");
    // Without a "DailyQuizzes" object the banner goes straight into the quiz-time content, so it
    // is never dropped just because the group is absent.
    BuildInfluencerBanner(banners ? *banners : *quizTime);
    BuildTaskList(*quizTime);
  }
  if (engine::GameObject* layer = find(kDialogLayer)) BuildSeasonDialog(*layer);
}

}  // namespace app
