// The home banners: which views an answer shows, what each view shows (texts by slot, colours,
// font, reward tag, ribbon), the carousel's pages after an answer, the load-finished event and
// what a tap does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "quiz/QuizController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/DynamicActionBanner.h"
#include "ui/DynamicBanner.h"
#include "ui/DynamicBannerController.h"
#include "ui/ScrollRectSnapHelper.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using Scripts::Server::BannerActionType;
using Scripts::Server::BannerStruct;
using Scripts::Server::BannerStructPtr;
using UI::DynamicBannerController;
using UI::UIController;

// Name and url are the same for each banner; tests tell banners apart by slot and action, and by
// id where two compete for one slot.
BannerStructPtr Banner(int slot, BannerActionType action, int id = 0) {
  auto banner = std::make_shared<BannerStruct>();
  banner->Id = id;
  banner->Slot = slot;
  banner->Action = action;
  banner->FileData = {{"name", "b"}, {"url", ""}};
  return banner;
}

// Builds a small home screen by hand: four top views inside a scrolling carousel with one dot
// each, and two action views with ribbons. Tests feed answers straight to the controller, with no
// server involved, and then read the state of the views.
class DynamicBannerControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Paths and language come first, so that the components created below already find the data
    // folder and the English texts.
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    platform::Localization::SetLanguage("en");

    auto& home = SceneRef().CreateGameObject("Home");
    // Home stays inactive until its views are wired. Otherwise a view could be enabled between
    // AddComponent and the assignment of its texts and images.
    home.SetActive(false);
    // Controller and quiz live on objects outside Home, so they are active while Home is still
    // being built.
    controller_ = &SceneRef().CreateGameObject("Banners").AddComponent<DynamicBannerController>();
    quiz_ = &SceneRef().CreateGameObject("Quiz").AddComponent<Quiz::QuizController>();
    auto& top = UiBuilder::Panel(home, "Top");
    scroll_ = &top.AddComponent<engine::ScrollRect>();
    scroll_->vertical = false;
    auto& pages = UiBuilder::Panel(top, "Pages");
    snap_ = &top.AddComponent<ScrollRectSnapHelper>();
    snap_->content = &pages;
    controller_->DotList = &top;
    // Slots count from 1 and the vectors from 0, so top_[0] is the view of slot 1 and top_[3] that
    // of slot 4; action_ follows the same scheme.
    for (int slot = 1; slot <= 4; ++slot) {
      top_.push_back(&MakeView<DynamicBanner>(pages, slot));
      controller_->TopBannerList.push_back(&top_.back()->GetGameObject());
      // Dots are added in slot order, one for each view, and hang under Top and not under Pages,
      // so they are not pages themselves.
      auto& dot = UiBuilder::AddImage(top, "Dot" + std::to_string(slot));
      snap_->dots.push_back(&dot);
    }
    auto& actions = UiBuilder::Panel(home, "Actions");
    for (int slot = 1; slot <= 2; ++slot) {
      auto& view = MakeView<DynamicActionBanner>(actions, slot);
      // Only action views have a ribbon, so it is added here and not in MakeView.
      auto& ribbon = UiBuilder::Panel(view.GetGameObject(), "Ribbon");
      view.RibbonText = &UiBuilder::AddText(ribbon, "Text");
      view.Ribbon = &ribbon;
      action_.push_back(&view);
      controller_->ActionBannerList.push_back(&view.GetGameObject());
    }
    // Activated only now, with the views, dots and ribbons in place.
    home.SetActive(true);
    // Counts how often loading is reported as finished; the tests expect one for each answer.
    finished_ = DynamicBannerController::OnDynamicBannerLoadingFinished.Subscribe(
        [this] { ++finishedCount_; });
  }
  void TearDown() override {
    // The engine goes first, so components being destroyed still see the paths that Reset clears.
    // The temporary folder is a member and outlives both steps.
    engine_.reset();
    engine::Application::Reset();
  }

  // Works for both view types because they share these field names; what only DynamicActionBanner
  // has is set by the caller.
  template <typename View>
  View& MakeView(engine::GameObject& parent, int slot) {
    auto& object = UiBuilder::Panel(parent, "Banner" + std::to_string(slot));
    // Sits on the view's own object, where the tap test fetches it with GetComponent.
    object.AddComponent<engine::Button>();
    auto& view = object.AddComponent<View>();
    view.BannerPosition = slot;
    view.BannerImage = &UiBuilder::Panel(object, "Image").AddComponent<engine::RawImage>();
    view.TitleText = &UiBuilder::AddText(object, "Title");
    view.TitleText->hasOutline = true;
    view.DescText = &UiBuilder::AddText(object, "Desc");
    auto& reward = UiBuilder::Panel(object, "Reward");
    // A child of the reward object, so hiding RewardButton takes the text off the screen with it.
    view.RewardText = &UiBuilder::AddText(reward, "Text");
    view.RewardButton = &reward;
    return view;
  }

  // Hands over two lists in each case; leaving out the second means an empty list, which is not
  // the same input as the missing list (nullopt) tested further down.
  void Apply(std::vector<BannerStructPtr> top, std::vector<BannerStructPtr> actions = {}) {
    controller_->HandleServerResponse(top, actions);
  }
  std::vector<bool> TopShown() const {
    std::vector<bool> shown;
    for (auto* v : top_) shown.push_back(v->GetGameObject().ActiveSelf());
    return shown;
  }
  int DotsShown() const {
    int n = 0;
    for (auto* d : snap_->dots) n += d->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
  }

  // Must stay declared before dir_, whose initialiser reads it: members are initialised in the
  // order of declaration.
  testing_support::TempFolder folder_{"velmora-banners"};
  std::filesystem::path dir_ = folder_.Path();
  DynamicBannerController* controller_ = nullptr;
  Quiz::QuizController* quiz_ = nullptr;
  engine::ScrollRect* scroll_ = nullptr;
  ScrollRectSnapHelper* snap_ = nullptr;
  std::vector<DynamicBanner*> top_;
  std::vector<DynamicActionBanner*> action_;
  int finishedCount_ = 0;
  engine::Subscription finished_;
};

TEST_F(DynamicBannerControllerTest,
       Answer_ShowsTheViewsOfItsSlotsAndTheCarouselCountsThemAfterTheToggle) {
  // Leaves slot 2 empty between two filled ones, so the views have to be picked by slot number and
  // not by position in the list.
  Apply({Banner(1, BannerActionType::Invite), Banner(3, BannerActionType::QuizTopic)});
  EXPECT_EQ(TopShown(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(finishedCount_, 1);

  // The views switch at once, but the carousel counts later: time has to pass before "Finish
  // Toggle" is logged and the page count is read.
  Eng().Advance(0.5);
  EXPECT_TRUE(engine::Log::Contains("Finish Toggle"));
  EXPECT_EQ(snap_->PageCount(), 2);
  EXPECT_EQ(DotsShown(), 2);
  EXPECT_TRUE(scroll_->horizontal);
  EXPECT_FLOAT_EQ(snap_->ScreenStep(), 1.0f);
}

TEST_F(DynamicBannerControllerTest, Answer_WithASingleTopBannerHasNoDotsAndDoesNotScroll) {
  // One page leaves nothing to scroll to, so even its own dot is hidden. The banner sits in slot 2
  // to show that the count matters and not the slot.
  Apply({Banner(2, BannerActionType::Invite)});
  Eng().Advance(0.5);
  EXPECT_EQ(snap_->PageCount(), 1);
  EXPECT_EQ(DotsShown(), 0);
  EXPECT_FALSE(scroll_->horizontal);
  EXPECT_FALSE(scroll_->vertical);
}

TEST_F(DynamicBannerControllerTest, Answer_AViewHiddenByOneAnswerShowsAgainWithALaterOne) {
  Apply({Banner(1, BannerActionType::Invite)});
  // The second view is inactive from here on, and the next answer must still reach it and switch
  // it on.
  EXPECT_FALSE(top_[1]->GetGameObject().ActiveSelf());
  Apply({Banner(1, BannerActionType::Invite), Banner(2, BannerActionType::QuizTopic)});
  EXPECT_EQ(TopShown(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(finishedCount_, 2);
}

TEST_F(DynamicBannerControllerTest,
       Answer_OfTwoBannersForOneSlotTheFirstWinsAndLoadingStillFinishes) {
  // Ids tell the rivals apart: 7 and 8 compete for top slot 1, 9 and 10 for action slot 1. The
  // earlier one in each list stays, and the doubled slot must not keep the finished event from
  // being raised.
  Apply({Banner(1, BannerActionType::QuizTopic, 7), Banner(1, BannerActionType::Invite, 8)},
        {Banner(1, BannerActionType::Invite, 9), Banner(1, BannerActionType::QuizTopic, 10)});
  EXPECT_EQ(finishedCount_, 1);
  EXPECT_EQ(controller_->TopBanners().at(1)->Id, 7);
  // QuizTopic belongs to id 7, so the view itself shows the winner, not just the controller's map.
  // Both maps use key 1 without clashing, as top and action slots are numbered separately.
  EXPECT_EQ(top_[0]->Action(), BannerActionType::QuizTopic);
  EXPECT_EQ(controller_->ActionBanners().at(1)->Id, 9);
  EXPECT_TRUE(action_[0]->GetGameObject().ActiveSelf());
}

TEST_F(DynamicBannerControllerTest, Answer_WithoutAListHidesEveryViewOfThatKind) {
  // Shows one view of each kind first, so that the hiding below is a real change.
  Apply({Banner(1, BannerActionType::Invite)}, {Banner(1, BannerActionType::Invite)});
  controller_->HandleServerResponse(std::nullopt, std::nullopt);
  EXPECT_EQ(TopShown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(action_[0]->GetGameObject().ActiveSelf());
  // An answer without lists still counts as finished loading: one for the first answer and one for
  // this.
  EXPECT_EQ(finishedCount_, 2);
}

TEST_F(DynamicBannerControllerTest, SpecialQuizBanners_HideWhileTheirQuizCannotBePlayedAgain) {
  // Both special quizzes were finished less than a day before the app clock's now.
  quiz_->lastPlayedQuizOfTheDayUTC = platform::DateTime(2026, 1, 1);
  // Only the quiz of the day has a time at this point, so slot 1 is hidden and slot 2 stays. Each
  // special quiz is judged by its own timestamp.
  Apply({Banner(1, BannerActionType::DailyQuiz), Banner(2, BannerActionType::DailyCategory)});
  EXPECT_EQ(TopShown(), (std::vector<bool>{false, true, false, false}));
  quiz_->lastPlayedCategoryOfTheDayUTC = platform::DateTime(2026, 1, 1);
  Apply({Banner(1, BannerActionType::DailyQuiz), Banner(2, BannerActionType::DailyCategory)});
  EXPECT_EQ(TopShown(), (std::vector<bool>{false, false, false, false}));
}

// The banners are asked for once, so a special quiz played after the answer must take its banner
// down by itself: each return to the home screen decides those views anew, and only those.
TEST_F(DynamicBannerControllerTest, SpecialQuizBanners_GoWhenTheirQuizWasPlayedAndComeBackADayLater) {
  using GameScreen = UIController::GameScreen;
  // Each list pairs a special quiz in slot 1 with an ordinary banner in slot 2; the ordinary ones
  // must stay visible through all the steps.
  Apply({Banner(1, BannerActionType::DailyQuiz), Banner(2, BannerActionType::Fyber)},
        {Banner(1, BannerActionType::DailyCategory), Banner(2, BannerActionType::Invite)});
  const auto actionShown = [this] {
    return std::vector<bool>{action_[0]->GetGameObject().ActiveSelf(), action_[1]->GetGameObject().ActiveSelf()};
  };
  ASSERT_EQ(TopShown(), (std::vector<bool>{true, true, false, false}));
  ASSERT_EQ(actionShown(), (std::vector<bool>{true, true}));

  // Steps run in order on the same views, so each one starts from what the last one left. The
  // first changes the times but raises another screen, and nothing may move until the home screen
  // comes.
  const struct {
    const char* what;
    platform::DateTime quizOfTheDay, categoryOfTheDay;
    GameScreen screen;
    std::vector<bool> top, actions;
  } steps[] = {
      {"BothPlayedOtherScreen", platform::DateTime(2026, 1, 1), platform::DateTime(2026, 1, 1), GameScreen::QuizTime,
       {true, true, false, false}, {true, true}},
      {"BothPlayedHome", platform::DateTime(2026, 1, 1), platform::DateTime(2026, 1, 1), GameScreen::HomeScreen,
       {false, true, false, false}, {false, true}},
      {"QuizOfTheDayAgain", TimeController::NullDateTime, platform::DateTime(2026, 1, 1), GameScreen::HomeScreen,
       {true, true, false, false}, {false, true}},
      {"BothAgain", TimeController::NullDateTime, TimeController::NullDateTime, GameScreen::HomeScreen,
       {true, true, false, false}, {true, true}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    quiz_->lastPlayedQuizOfTheDayUTC = step.quizOfTheDay;
    quiz_->lastPlayedCategoryOfTheDayUTC = step.categoryOfTheDay;
    // Raises the event directly, so the refresh is tested without going through a real change of
    // screen.
    UIController::OnGameScreenChanged.Raise(step.screen, UIController::GameScreenTab::None, {});
    EXPECT_EQ(TopShown(), step.top);
    EXPECT_EQ(actionShown(), step.actions);
  }
  // The carousel counts its pages anew after a change.
  Eng().Advance(0.5);
  // After the last step slots 1 and 2 are both visible again, hence two dots.
  EXPECT_EQ(DotsShown(), 2);
  EXPECT_EQ(finishedCount_, 1) << "a refresh is no new answer";
}

TEST_F(DynamicBannerControllerTest, View_ShowsTheRewardTagOfItsAction) {
  // An empty tag means that the whole reward object must be hidden.
  const struct {
    BannerActionType action;
    const char* tag;
  } cases[] = {
      {BannerActionType::DailyCategory, "+20"},  {BannerActionType::DailyQuiz, "+20"},
      {BannerActionType::QuizTopic, "+ \u221E"}, {BannerActionType::Invite, ""},
      {BannerActionType::DailyTasks, ""},        {BannerActionType::TapResearch, ""},
  };
  for (const auto& c : cases) {
    // The cases share the view of slot 1, so it must also drop what the case before left: Invite
    // follows QuizTopic and has to take its tag down.
    Apply({Banner(1, c.action)});
    const bool tagged = *c.tag != '\0';
    EXPECT_EQ(top_[0]->RewardButton->ActiveSelf(), tagged) << static_cast<int>(c.action);
    // With the tag hidden its text is never seen, so it is left unchecked and may be a leftover.
    if (tagged) {
      EXPECT_EQ(top_[0]->RewardText->text, c.tag);
    }
  }
}

TEST_F(DynamicBannerControllerTest, View_TakesItsTextsBySlotAndItsColoursAndFontFromTheBanner) {
  auto lobster = Banner(1, BannerActionType::Invite);
  lobster->FontName = "Lobster";
  lobster->ColorCode = "#FF0000";
  lobster->OutlineColorCode = "#00FF00";
  // Slot 4 serves two purposes: it has no translations, and the banner's font and colour cannot be
  // used.
  auto unreadable = Banner(4, BannerActionType::Invite);
  unreadable->FontName = "Comic";
  unreadable->ColorCode = "red-ish";
  Apply({lobster, unreadable});

  // These are the texts of slot 1 although the action is Invite, which shows that the slot alone
  // picks them.
  EXPECT_EQ(top_[0]->TitleText->text, "Quiz of the day");
  EXPECT_EQ(top_[0]->DescText->text, "Ten questions from every topic, double coins");
  EXPECT_EQ(top_[0]->TitleText->fontName, "Lobster");
  // Six hex digits carry no alpha, and the colour comes out fully opaque.
  EXPECT_EQ(top_[0]->TitleText->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(top_[0]->TitleText->outlineColor, engine::Color(0, 1, 0, 1));
  // A slot without translations: the title shows its key, the description stays empty; an
  // unknown font is the standard one and an unreadable colour the all-zero one.
  EXPECT_EQ(top_[3]->TitleText->text, "DynamicBanner.Top.4.Title");
  EXPECT_EQ(top_[3]->DescText->text, "");
  EXPECT_EQ(top_[3]->TitleText->fontName, "Roboto");
  EXPECT_EQ(top_[3]->TitleText->color, engine::Color::Clear());
}

TEST_F(DynamicBannerControllerTest,
       ActionView_UsesTheActionKeysAndShowsTheRibbonOnlyWithATranslation) {
  // The DailyTasks banner in slot 1 is titled "Category of the day" below: action views pick texts
  // by slot too, but from keys of their own, as top slot 1 reads "Quiz of the day".
  Apply({}, {Banner(1, BannerActionType::DailyTasks), Banner(2, BannerActionType::Invite)});
  EXPECT_EQ(action_[0]->TitleText->text, "Category of the day");
  EXPECT_TRUE(action_[0]->Ribbon->ActiveSelf());
  EXPECT_EQ(action_[0]->RibbonText->text, "New");
  EXPECT_EQ(action_[1]->TitleText->text, "Invite your friends");
  // Slot 2 has a title but no ribbon translation, so the ribbon object is hidden instead of
  // showing a key.
  EXPECT_FALSE(action_[1]->Ribbon->ActiveSelf());
}

TEST_F(DynamicBannerControllerTest, Tap_RunsTheBannersActionAndADailyTaskBannerOnlyOnce) {
  Apply({Banner(1, BannerActionType::Invite), Banner(2, BannerActionType::QuizTopic),
         Banner(3, BannerActionType::DailyTasks)});
  // The current screen is read from UIController's static state, so each tap is checked before the
  // next one replaces it.
  top_[0]->GetGameObject().GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), UI::UIController::GameScreen::Profile);
  EXPECT_EQ(UI::UIController::CurrentGameScreenTab(),
            UI::UIController::GameScreenTab::Profile_Friends);
  top_[1]->GetGameObject().GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), UI::UIController::GameScreen::QuizThemes);

  // Every tap on the daily-task banner says it opens nothing, also after its handler is gone.
  std::vector<std::string> told;
  // The listener holds a reference to the local vector and has to be removed before the test ends,
  // which the call with nullptr below does.
  platform::Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  auto* dailyTasks = top_[2]->GetGameObject().GetComponent<engine::Button>();
  dailyTasks->Tap();
  // The second tap no longer reaches the action: "Daily task" stays at 1, while the outside
  // message is sent again.
  dailyTasks->Tap();
  EXPECT_EQ(engine::Log::Count("Daily task"), 1u);
  // Enabled again, the view takes taps again.
  top_[2]->GetGameObject().SetActive(false);
  // Switching the object off and on makes the view take its handler up again, so the next tap logs
  // "Daily task" a second time.
  top_[2]->GetGameObject().SetActive(true);
  dailyTasks->Tap();
  // The invite banner's second tap needs no such switch, as only the daily-task banner is used up
  // by a tap.
  top_[0]->GetGameObject().GetComponent<engine::Button>()->Tap();
  platform::Device::SetOutsideListener(nullptr);
  EXPECT_EQ(engine::Log::Count("Daily task"), 2u);
  // Six taps, five counted: two on Invite, one on QuizTopic and two of the three on the daily-task
  // banner. The one made without a handler is missing here, but it is among the three messages in
  // told.
  EXPECT_EQ(engine::Log::Count("Action Banner clicked!"), 5u);
  EXPECT_EQ(told,
            std::vector<std::string>(
                3, "(this banner opens nothing: today's tasks are listed on the Quiz screen)"));
}

}  // namespace
