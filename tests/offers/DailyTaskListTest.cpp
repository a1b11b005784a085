// The daily task tiles and the list that carries them: what a tile shows for an open and a done
// task, which record re-renders it, which taps it passes on, and what a tap on each kind of task
// starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/EnergyController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/UIDailyTaskEntry.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "offers/UIDailyTasksManager.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PartnerSdk.h"
#include "quiz/QuizCategoryController.h"
#include "server/ActivitiesResponseParser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using Offerwall::DailyTask;
using Offerwall::DailyTaskPtr;
using Offerwall::DailyTaskType;
using Offerwall::UIDailyTaskEntry;

// Builds a record through the real parser. A function that returns a value cannot use ASSERT, so
// text that does not parse is reported as a failure and the call still goes on to Parse.
DailyTaskPtr Task(const std::string& json) {
  platform::JsonValue entry;
  EXPECT_TRUE(platform::Json::TryParseObject(json, entry)) << json;
  return DailyTask::Parse(entry);
}

// The fixture puts the controllers that tiles and list depend on into one "Services" object and
// records two static events: taps that tiles pass on, and dialogs that open. Tests then build
// tiles by hand and feed records either straight to a tile with Init or through Answer to the
// activities controller.
class DailyTaskListTest : public testing_support::EngineTest {
 protected:
  // Paths, platform and language are process-wide settings, so they are set before the first
  // component is created. The language is fixed because the tests compare English texts.
  DailyTaskListTest() {
    engine::Application::SetPersistentDataPath(folder_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    platform::Localization::SetLanguage("en");
    auto& services = SceneRef().CreateGameObject("Services");
    services.AddComponent<SpriteAtlasController>();
    feedback_ = &services.AddComponent<UI::UIFeedbackController>();
    services.AddComponent<UI::UIController>();
    catalogue_ = &services.AddComponent<QuizCategory::QuizCategoryController>();
    activities_ = &services.AddComponent<Offerwall::ActivitiesController>();
    // The one category in the catalogue. A quiz task naming "history" gets its name and picture,
    // and a tap on it finds this record; other ids count as unknown.
    auto history = std::make_shared<QuizCategory::QuizCategoryData>();
    history->ID = "history";
    history->Name = "History";
    history->CurrentState = QuizCategory::QuizCategoryData::State::Unlocked;
    catalogue_->AddQuizCategory(history);
    // Only the type is kept, so a test can compare the whole sequence of taps with a plain list.
    selections_ = UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
        [this](const DailyTask& task) { selected_.push_back(task.Type); });
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
  }
  ~DailyTaskListTest() override {
    // engine_ belongs to the base and would otherwise outlive this fixture's own members, the
    // temporary folder among them. Resetting it first also tears the components down while the
    // language and application settings they were built with still stand.
    engine_.reset();
    platform::Localization::Reset();
    engine::Application::Reset();
  }

  // A tile with every part, as the task list builds it.
  UIDailyTaskEntry& Tile(engine::GameObject& parent, const std::string& name) {
    // The tile component sits on the button's own object, and its parts are children of it. Tests
    // that depend on what happens at enabling switch the parent off before they call this.
    engine::Button& button = UiBuilder::AddButton(parent, name);
    engine::GameObject& o = button.GetGameObject();
    auto& tile = o.AddComponent<UIDailyTaskEntry>();
    tile.button = &button;
    tile.taskImage = &UiBuilder::AddImage(o, "TaskImage");
    tile.taskImageText = &UiBuilder::AddText(o, "TaskImageText");
    tile.statusGo = &UiBuilder::Panel(o, "Status");
    tile.statusText = &UiBuilder::AddText(*tile.statusGo, "Text");
    tile.statusImage = &UiBuilder::AddImage(*tile.statusGo, "Image");
    tile.rankGo = &UiBuilder::Panel(o, "Rank");
    tile.rankTitleText = &UiBuilder::AddText(*tile.rankGo, "Title");
    tile.rankStarImage = &UiBuilder::AddImage(*tile.rankGo, "Star");
    tile.rankLevelGo = &UiBuilder::Panel(o, "RankLevel");
    tile.purchasedGo = &UiBuilder::Panel(o, "Purchased");
    tile.priceGo = &UiBuilder::Panel(o, "Price");
    tile.priceText = &UiBuilder::AddText(*tile.priceGo, "Text");
    // No field is set for this icon. The rendering test reaches it through PriceImage().
    UiBuilder::AddImage(*tile.priceGo, "Icon");
    return tile;
  }

  // Wraps the data in a success envelope and runs it through the real response parser, so the
  // controller receives it in the form a server answer would have. The argument must be a complete
  // JSON value, since it is pasted into the text.
  void Answer(const std::string& data) {
    activities_->HandleOnActivitiesResponse(
        Scripts::Server::ActivitiesResponseParser::ParseServerResponse(
            R"({"status": 200, "data": )" + data + "}"));
  }

  testing_support::TempFolder folder_{"velmora-task-list"};
  UI::UIFeedbackController* feedback_ = nullptr;
  QuizCategory::QuizCategoryController* catalogue_ = nullptr;
  Offerwall::ActivitiesController* activities_ = nullptr;
  engine::Subscription selections_;
  engine::Subscription opened_;
  std::vector<DailyTaskType> selected_;
  std::vector<UI::FeedbackScreenType> dialogs_;
};

// One row of the rendering test: a task as JSON and what its tile must show. An empty string means
// that the part is hidden, or for the picture that no sprite is set.
struct TileCase {
  const char* name;
  const char* task;
  const char* picture;  // sprite name, "" for none
  const char* label;    // "" when the category label is hidden
  const char* status;
  const char* price;  // "" when the price is hidden
  // True for a finished task. The rank part is then expected to be hidden, so this flag decides
  // two checks.
  bool doneMark;
};

class TileRenderingTest : public DailyTaskListTest,
                          public ::testing::WithParamInterface<TileCase> {};

// Init alone has to bring the tile into its final state: the checks follow at once, with no engine
// time in between.
TEST_P(TileRenderingTest, ATileShowsItsTasksPictureProgressAndRewardOrItsDoneMark) {
  const TileCase& c = GetParam();
  auto& tile = Tile(SceneRef().CreateGameObject("List"), "Tile");
  tile.Init(Task(c.task));

  EXPECT_EQ(tile.taskImage->SpriteName(), c.picture);
  // The texts are turned into std::string because comparing two character pointers would compare
  // addresses, not contents. The same holds for the price below.
  EXPECT_EQ(tile.taskImageText->GetGameObject().ActiveSelf(), std::string(c.label) != "");
  if (std::string(c.label) != "") {
    EXPECT_EQ(tile.taskImageText->text, c.label);
  }
  EXPECT_EQ(tile.statusText->text, c.status);
  // The status part stays visible in both states. Only its text changes, from a count to "Done",
  // with the mark beside it.
  EXPECT_TRUE(tile.statusGo->ActiveSelf());
  EXPECT_EQ(tile.statusImage->GetGameObject().ActiveSelf(), c.doneMark);
  if (c.doneMark) {
    EXPECT_EQ(tile.statusImage->SpriteName(), "Image_TaskDone_Icon");
  }
  EXPECT_EQ(tile.rankGo->ActiveSelf(), !c.doneMark);
  EXPECT_EQ(tile.priceGo->ActiveSelf(), std::string(c.price) != "");
  if (std::string(c.price) != "") {
    EXPECT_EQ(tile.priceText->text, c.price);
    // Stops the test here if the icon is not found, because the next line dereferences it.
    ASSERT_NE(tile.PriceImage(), nullptr);
    EXPECT_EQ(tile.PriceImage()->SpriteName(), "Image_Coins_Icon");
  }
  // These two parts are wired but hidden in every row, whatever the task.
  EXPECT_FALSE(tile.purchasedGo->ActiveSelf());
  EXPECT_FALSE(tile.rankLevelGo->ActiveSelf());
}

// A task without "completed" starts at 0, hence (0/2). A quiz of an unknown category falls back to
// the placeholder picture and the label "Quiz". The done task hides its price although it carries
// a reward of 50, and an unknown type still renders, as "Task (0/4)" without a picture. The row
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tasks, TileRenderingTest,
    ::testing::Values(
        TileCase{"OpenQuiz",
                 R"({"type": "quiz", "category": "history", "count": 3, "completed": 1,
                     "reward": {"type": "coins", "value": 50}})",
                 "Image_QuizTopic_History", "History", "Play quizzes (1/3)", "+50", false},
        TileCase{"QuizOfAnUnknownCategory",
                 R"({"type": "quiz", "category": "nowhere", "count": 2,
                     "reward": {"type": "coins", "value": 5}})",
                 "Image_QuizTopic_Placeholder", "Quiz", "Play quizzes (0/2)", "+5", false},
        TileCase{"OpenInviteWithoutReward", R"({"type": "invite", "count": 1})",
                 "TaskAddFriend_Image", "", "Invite a friend (0/1)", "", false},
        TileCase{"DoneDailyReward",
                 R"({"type": "daily_reward", "count": 1, "completed": 1,
                     "reward": {"type": "coins", "value": 50}})",
                 "TaskDailyReward_Image", "", "Done", "", true},
        TileCase{"UnknownType", R"({"type": "lottery", "count": 4})", "", "", "Task (0/4)", "",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The update event is static and reaches all enabled tiles, so each tile has to tell its own
// record from the others.
TEST_F(DailyTaskListTest, ATileReRendersOnlyForItsOwnRecord) {
  auto& list = SceneRef().CreateGameObject("List");
  auto& first = Tile(list, "First");
  auto& second = Tile(list, "Second");
  auto& monthly = Tile(list, "Monthly");
  // The two quiz records share type and count and differ only in category, so a tile that matched
  // by type alone would take over the wrong one.
  const DailyTaskPtr history = Task(R"({"type": "quiz", "category": "history", "count": 3})");
  const DailyTaskPtr science = Task(R"({"type": "quiz", "category": "science", "count": 3})");
  const DailyTaskPtr monthlyQuiz =
      Task(R"({"type": "monthly_quiz", "category": "history", "count": 9})");
  first.Init(history);
  second.Init(science);
  monthly.Init(monthlyQuiz);

  // Setting the count announces the change by itself. Only the second tile may move, from 0/3 to
  // 2/3.
  science->SetCompletedCount(2);
  EXPECT_EQ(first.statusText->text, "Play quizzes (0/3)");
  EXPECT_EQ(second.statusText->text, "Play quizzes (2/3)");
  EXPECT_EQ(first.dailyTask, history) << "two quiz tasks keep their own tiles";

  // Nine of nine completes the record, so the tile goes straight to "Done". The history quiz has
  // the same category but stays at 0/3.
  monthlyQuiz->SetCompletedCount(9);
  EXPECT_EQ(monthly.statusText->text, "Done");
  EXPECT_EQ(first.statusText->text, "Play quizzes (0/3)");

  // A disabled tile hears nothing and shows the record's state when filled again.
  first.GetGameObject().SetActive(false);
  // Finish would turn an enabled tile to "Done". The old text shows that the disabled one was not
  // reached.
  history->Finish();
  EXPECT_EQ(first.statusText->text, "Play quizzes (0/3)");
}

// Three states in a row on one tile: no task, an open task, a done task. Only the second adds an
// entry to selected_.
TEST_F(DailyTaskListTest, OnlyAnOpenTilePassesItsTapOn) {
  auto& list = SceneRef().CreateGameObject("List");
  list.SetActive(false);  // wired before it is enabled, as in the scene
  auto& tile = Tile(list, "Tile");
  // Enabling comes after the button field is set, so the tile can connect to its button's click at
  // this point.
  list.SetActive(true);
  tile.button->onClick.Raise();
  EXPECT_TRUE(selected_.empty()) << "a tile without a task";

  // "lottery" is not a known type and is parsed as None. Being open is what lets the tap through,
  // not having a known type.
  tile.Init(Task(R"({"type": "lottery", "count": 1})"));
  tile.button->onClick.Raise();
  EXPECT_EQ(selected_, (std::vector<DailyTaskType>{DailyTaskType::None}))
      << "an open None task still raises";

  // One of one completed means that the record is already done when it is parsed, with no later
  // update needed.
  tile.Init(Task(R"({"type": "energy", "count": 1, "completed": 1})"));
  tile.button->onClick.Raise();
  EXPECT_EQ(selected_.size(), 1u) << "a done tile ignores taps";
}

// Covers both mismatches between tasks and tiles: two tasks for three tiles, then four tasks for
// the same three.
TEST_F(DailyTaskListTest, TheListFillsATilePerTaskAndHidesTheRest) {
  auto& screen = SceneRef().CreateGameObject("Screen");
  screen.SetActive(false);
  auto& list = screen.AddComponent<Offerwall::UIDailyTasksManager>();
  for (int i = 0; i < 3; ++i)
    list.dailyTaskEntries.push_back(&Tile(screen, "Tile" + std::to_string(i)));
  // The answer arrives while the screen is still off, so the list has to fetch the tasks from the
  // controller when it is enabled.
  Answer(R"({"daily_tasks": [{"type": "quiz", "category": "history", "count": 1},
                             {"type": "daily_reward", "count": 1}]})");
  screen.SetActive(true);
  EXPECT_TRUE(list.dailyTaskEntries[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(list.dailyTaskEntries[1]->dailyTask->Type, DailyTaskType::DailyReward);
  EXPECT_FALSE(list.dailyTaskEntries[2]->GetGameObject().ActiveSelf());
  // This test assigns no partner tile. The list reports that in the log and still fills the
  // ordinary tiles.
  EXPECT_TRUE(engine::Log::Contains(
      "Unable to manage UIDailyTaskFyberEntry on/off state, var not assigned in inspector!"));

  // Each answer refills it; more tasks than tiles show as many as there are tiles.
  Answer(R"({"daily_tasks": [{"type": "invite", "count": 1}, {"type": "invite", "count": 1},
                             {"type": "energy", "count": 1}, {"type": "energy", "count": 1}]})");
  // The third tile was hidden by the first answer and must be switched on again, not just
  // refilled.
  for (auto* tile : list.dailyTaskEntries) EXPECT_TRUE(tile->GetGameObject().ActiveSelf());
  // The wire name "energy" maps to the type Video. The fourth task has no tile and is left out.
  EXPECT_EQ(list.dailyTaskEntries[2]->dailyTask->Type, DailyTaskType::Video);
}

// The tile's tap method is called directly, so what is under test is the list's reaction to a
// selection and not the button's wiring.
TEST_F(DailyTaskListTest, ATapOnAnInviteOpensTheFriendsTabAndOnAQuizItsCategorysPrompt) {
  auto& screen = SceneRef().CreateGameObject("Screen");
  auto& list = screen.AddComponent<Offerwall::UIDailyTasksManager>();
  auto& tile = Tile(screen, "Tile");
  list.dailyTaskEntries.push_back(&tile);

  tile.Init(Task(R"({"type": "quiz", "category": "history", "count": 1})"));
  tile.ActionDailyTaskEntrySelected();
  // Compared as a whole list, so a second dialog from the same tap would fail the test too.
  EXPECT_EQ(dialogs_, (std::vector<UI::FeedbackScreenType>{UI::FeedbackScreenType::StartQuiz}));
  // The list looks the category up by the task's id and keeps the record. Here that is the
  // "history" entry from the fixture.
  ASSERT_NE(list.quizCategoryData, nullptr);
  EXPECT_EQ(list.quizCategoryData->ID, "history");

  tile.Init(Task(R"({"type": "invite", "count": 1})"));
  tile.ActionDailyTaskEntrySelected();
  // The quiz prompt above is checked at once, but the change of screen is checked only after a
  // second of engine time.
  Eng().Advance(1.0);
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), UI::UIController::GameScreen::Profile);
  EXPECT_EQ(UI::UIController::CurrentGameScreenTab(),
            UI::UIController::GameScreenTab::Profile_Friends);
}

// A video task plays its video for the daily task from the task list and for the season from
// the season's dialog, so the backend books it on the right task.
TEST_F(DailyTaskListTest, AVideoTaskPlaysForTheSeasonOnlyFromTheSeasonsDialog) {
  using Offerwall::VideoAdSource;
  using AdFormat = platform::PartnerSdk::AdFormat;
  // Adds to the fixture's existing object the services that only this test needs. They must all be
  // there before the start event below, or they would miss it.
  auto& services = *SceneRef().Find("Services");
  services.AddComponent<GameState>().UserIdFromServer = 10;
  auto& fyber = services.AddComponent<Quiz::FyberController>();
  services.AddComponent<Scripts::EnergyController>();
  AppStartController::OnAppStartFinished.Raise();
  Eng().Advance(10.5);  // the first video request is out

  auto& screen = SceneRef().CreateGameObject("Screen");
  auto& list = screen.AddComponent<Offerwall::UIDailyTasksManager>();
  auto& tile = Tile(screen, "Tile");
  list.dailyTaskEntries.push_back(&tile);
  // The same open task serves all three passes, so the purpose can differ only through the dialog
  // that is current at the tap.
  tile.Init(Task(R"({"type": "energy", "count": 1})"));

  struct Case {
    const char* from;
    bool seasonDialog;
    VideoAdSource purpose;
  };
  // The first case comes back as the third to show that the season purpose does not stick once
  // another dialog has been opened.
  const Case cases[] = {
      {"task list", false, VideoAdSource::EnergyDailyTask},
      {"season dialog", true, VideoAdSource::VideoMonthly},
      {"task list again", false, VideoAdSource::EnergyDailyTask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    if (c.seasonDialog) {
      feedback_->OpenFeedbackScreen(UI::FeedbackScreenType::SeasonChallengeProgress);
    } else {
      // Some other dialog has to replace the season one, since the current dialog type is what the
      // choice is judged by.
      feedback_->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughEnergy);
    }
    // Checks the precondition before the tap. If the dialog had not changed, the purpose below
    // would prove nothing.
    ASSERT_EQ(
        feedback_->CurrentFeedbackScreenType() == UI::FeedbackScreenType::SeasonChallengeProgress,
        c.seasonDialog);
    // A video must be loaded before the tap, and delivery needs an outstanding request. That is
    // why the test advances the clock before the loop and again at the end of each pass.
    ASSERT_TRUE(platform::PartnerSdk::DeliverFyberAd(AdFormat::RewardedVideo));
    tile.ActionDailyTaskEntrySelected();
    Eng().Advance(0.2);
    EXPECT_EQ(fyber.LastVideoUsage(), c.purpose);
    platform::PartnerSdk::FinishFyberAd(AdFormat::RewardedVideo, true, "CLOSE_FINISHED");
    // Cleared so that the next pass cannot read the purpose left behind by this one.
    fyber.SetLastVideoUsage(VideoAdSource::None);
    Eng().Advance(2.5);  // the next video request is out
  }
}

TEST_F(DailyTaskListTest, ThePartnerTileShowsWhileTheDaysPartnerTaskIsAvailable) {
  // The clock is pinned, and the draw stamp below is taken from the server time, so the task
  // counts as drawn on the current day whenever the test runs.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 6, 15, 12, 0, 0);
  auto& partner =
      SceneRef().CreateGameObject("Partner").AddComponent<Scripts::FyberDailyTaskController>();
  auto task = std::make_shared<Scripts::FyberDailyTask>();
  task->DrawDateTimeUnixStamp =
      Scripts::Helpers::UnixTimestampFromDateTime(TimeController::CurrentServerUTCTime());
  task->AppOfTheDayData = std::make_shared<Offerwall::AppOfTheDayData>();
  task->AppOfTheDayData->Title = "Game 1";
  task->State = Scripts::FyberDailyTask::FyberDailyTaskState::Unavailable;
  // The controller is given a shared pointer to the record, so the later change of task->State is
  // visible to it without another call.
  partner.SetFyberDailyTask(task);

  auto& screen = SceneRef().CreateGameObject("Screen");
  // Kept off while the partner tile is wired, so that the list already finds it assigned when it
  // is first enabled.
  screen.SetActive(false);
  auto& list = screen.AddComponent<Offerwall::UIDailyTasksManager>();
  auto& tile = UiBuilder::Panel(screen, "FyberTile");
  list.dailyTaskFyberEntry = &tile.AddComponent<Offerwall::UIDailyTaskFyberEntry>();
  list.dailyTaskFyberEntry->taskTitleText = &UiBuilder::AddText(tile, "Title");
  screen.SetActive(true);
  EXPECT_FALSE(tile.ActiveSelf());

  // Writing the state field announces nothing, so the event is raised by hand afterwards. The tile
  // appears only in response to it.
  task->State = Scripts::FyberDailyTask::FyberDailyTaskState::Open;
  Scripts::FyberDailyTaskController::OnFyberDailyTaskStateChanged.Raise(task);
  EXPECT_TRUE(tile.ActiveSelf());
  EXPECT_EQ(list.dailyTaskFyberEntry->taskTitleText->text, "Game 1");
  // The counterpart to the list test without a partner tile: once the entry is assigned, the line
  // is not logged.
  EXPECT_FALSE(engine::Log::Contains(
      "Unable to manage UIDailyTaskFyberEntry on/off state, var not assigned in inspector!"));
}

// Needs no engine, because the record and its static event work on their own.
TEST(DailyTaskProgressTest, EachStepAnnouncesItselfUntilTheTaskIsDoneAndThenNoMore) {
  DailyTask task;
  task.TotalCount = 2;
  std::vector<int> heard;
  // Declared after the vector that it writes to, so the subscription is gone before the vector is
  // destroyed.
  auto listening = DailyTask::OnDailyTaskUpdated.Subscribe(
      [&](DailyTask& updated) { heard.push_back(updated.CompletedCount()); });
  task.SetCompletedCount(1);
  EXPECT_FALSE(task.IsDone);
  task.SetCompletedCount(2);
  EXPECT_TRUE(task.IsDone);
  // A done task stays done and quiet, whatever later counts say.
  task.SetCompletedCount(5);
  task.SetCompletedCount(0);
  task.Finish();
  EXPECT_TRUE(task.IsDone);
  // Five calls were made and two were announced: 1 of 2 and 2 of 2. The later 5, 0 and Finish
  // changed nothing that a listener would hear.
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

}  // namespace
