// The first-run tutorial on the real parts: what moves it on, what each step opens, when a step's
// actions run again, and the choose-categories screen's counter and continue button.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Balancing.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "quiz/UIQuizCategorySelectItem.h"
#include "quiz/UISetChoosenCategoriesButtonTutorial.h"
#include "quiz/UISetChoosenCategoriesTutorial.h"
#include "quiz/UITutorialQuizCategoryManager.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "server/ServerCommunicationController.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/DataFolderTest.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using CustomEnum::RequestType;
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;
using QuizCategory::QuizCategoryDataPtr;
using QuizCategory::UIQuizCategorySelectItem;
using Tutorial::TutorialController;
using UI::FeedbackScreenType;
using GS = UI::UIController::GameScreen;
using Tab = UI::UIController::GameScreenTab;
using Step = TutorialController::TutorialStep;

// Runs the tutorial on real components in one scene and records what it causes: dialogs, screens,
// raised steps, analytics steps and failed requests. A test puts the controller on a step, clears
// the lists with Forget, then raises the event a player or the server would cause. Being offline
// by default makes a failed request the immediate proof that one was sent. Tests that need real
// answers switch the network on and wait for them with Settle.
class TutorialControllerTest : public testing_support::DataFolderTest {
 public:
  TutorialControllerTest() : DataFolderTest("prefs.json") {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    // Offline: a request the tutorial sends is dropped and reported as failed at once.
    platform::Reachability::Force(platform::NetworkReachability::NotReachable);
    auto& root = engine_->CreateScene("Test").CreateGameObject("Game");
    root.AddComponent<Balancing>();
    root.AddComponent<SpriteAtlasController>();
    root.AddComponent<Scripts::AnalyticsController>();
    root.AddComponent<UI::UIController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    root.AddComponent<Offerwall::ActivitiesController>();
    catalogue_ = &root.AddComponent<QuizCategoryController>();
    auto& spinnerObject = root.CreateChild("Spinner");
    spinner_ = &spinnerObject.AddComponent<UI::UIWaitingSpinner>();
    spinner_->background = &spinnerObject.CreateChild("Background");
    // The tests read the spinner through this child's active state, so it has to start switched
    // off.
    spinner_->background->SetActive(false);
    tutorial_ = &root.AddComponent<TutorialController>();
    // These subscriptions come before the first frame, so what start-up raises during it is
    // recorded too. A test that compares whole lists therefore calls Forget first.
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
    events_ += UI::UIController::OnGameScreenChanged.Subscribe(
        [this](GS screen, Tab, const UI::UIController::Params&) { screens_.push_back(screen); });
    events_ += TutorialController::OnCurrentTutorialStepChanged.Subscribe(
        [this](Step step) { raised_.push_back(step); });
    events_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          if (name == "Tutorial") tutorialEvents_.push_back(platform::Json::GetString(p, "Step"));
        });
    events_ += Scripts::Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
        [this](RequestType type, int64_t, const std::string&) { failedRequests_.push_back(type); });
    engine_->StepFrames(1);
  }
  ~TutorialControllerTest() override {
    // The forced state belongs to the process, not to this fixture, and would otherwise keep later
    // tests offline.
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  // Lets the loopback answers land, then the request routines see their end.
  bool Settle() {
    // Waits at least five seconds before it gives up, 50000 rounds of 100 microseconds each, so a
    // request that hangs fails the test instead of blocking it.
    for (int i = 0; i < 50000 && platform::WebRequest::ActiveCount() > 0; ++i) {
      platform::WebRequest::PollAll();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // An ended request is noticed by its routine only when engine time moves on.
    engine_->Advance(0.25);
    return platform::WebRequest::ActiveCount() == 0;
  }
  // Sends the action with the stored record of that dialog, whether or not it is the one on
  // screen.
  void CallToAction(FeedbackScreenType type) {
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(type));
  }
  // Empties the recordings but leaves the tutorial's step, the open screen and the spinner as they
  // are.
  void Forget() {
    dialogs_.clear();
    screens_.clear();
    raised_.clear();
    tutorialEvents_.clear();
    failedRequests_.clear();
  }
  // The catalogue and the test share the returned object, so a state set through it is what the
  // tutorial sees. It starts locked, as a category that can still be bought.
  QuizCategoryDataPtr AddCategory(const std::string& id) {
    auto category = std::make_shared<QuizCategoryData>();
    category->ID = id;
    category->Name = id;
    category->Price = 100;
    category->CurrentState = QuizCategoryData::State::Locked;
    catalogue_->AddQuizCategory(category);
    return category;
  }

  UI::UIFeedbackController* feedback_ = nullptr;
  QuizCategoryController* catalogue_ = nullptr;
  UI::UIWaitingSpinner* spinner_ = nullptr;
  TutorialController* tutorial_ = nullptr;
  engine::Subscriptions events_;
  std::vector<FeedbackScreenType> dialogs_;
  std::vector<GS> screens_;
  std::vector<Step> raised_;
  std::vector<std::string> tutorialEvents_;
  std::vector<RequestType> failedRequests_;
};

TEST_F(TutorialControllerTest,
       Advance_EveryCallToActionButQuizCancelAndAnAbortedVideoMoveOneStepUntilFinish) {
  struct Case {
    const char* what;
    std::function<void(TutorialControllerTest&)> act;
    // An aborted video counts as going on, just like a dialog's button; the actions of the
    // quiz-cancel and start-up dialogs leave the step alone.
    bool advances;
  } cases[] = {
      {"quiz-cancel dialog", [](auto& t) { t.CallToAction(FeedbackScreenType::CancelQuiz); },
       false},
      // Start-up's dialogs answer the app, not the tutorial.
      {"no-connection dialog",
       [](auto& t) { t.CallToAction(FeedbackScreenType::InternetConnectionLost); }, false},
      {"force-update dialog", [](auto& t) { t.CallToAction(FeedbackScreenType::ForceAppUpdate); },
       false},
      {"account-not-found dialog",
       [](auto& t) { t.CallToAction(FeedbackScreenType::UserAccountNotFound); }, false},
      {"choose-category dialog",
       [](auto& t) { t.CallToAction(FeedbackScreenType::ChooseCategory); }, true},
      {"purchase failure dialog",
       [](auto& t) { t.CallToAction(FeedbackScreenType::CategoryPurchaseFailure); }, true},
      {"aborted video", [](auto&) { Quiz::FyberController::OnVideoAdAborted.Raise(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Step from :
         {Step::AboutCategories, Step::ChooseCategories, Step::BackToHomeScreen, Step::Finish}) {
      // Starts each check from a known step, since the action before it may have moved the
      // tutorial on.
      tutorial_->SetCurrentTutorialStep(from);
      c.act(*this);
      // The steps are consecutive enum values, so the next one is the number plus one:
      // AboutCategories leads to ChooseCategories. Finish has no successor and must stay.
      const Step expected =
          c.advances && from != Step::Finish ? static_cast<Step>(static_cast<int>(from) + 1) : from;
      EXPECT_EQ(tutorial_->CurrentTutorialStep(), expected) << static_cast<int>(from);
    }
    tutorial_->ResetTutorial();
  }
}

TEST_F(TutorialControllerTest,
       StepActions_FirstStepOpensTheChoiceAndTheThirdAsksForTheActivitiesBehindTheSpinner) {
  // Leaves the first step before it is set again, so the call below is a real change whatever step
  // start-up ended on.
  tutorial_->SetCurrentTutorialStep(Step::Finish);
  Forget();
  tutorial_->SetCurrentTutorialStep(Step::AboutCategories);
  // Each step reports itself once under its own name.
  EXPECT_EQ(tutorialEvents_, std::vector<std::string>{"AboutCategories"});
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), GS::ChooseQuizThemes);
  EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{FeedbackScreenType::ChooseCategory});

  Forget();
  tutorial_->SetCurrentTutorialStep(Step::ChooseCategories);
  EXPECT_EQ(tutorialEvents_, std::vector<std::string>{"ChooseCategories"});
  // The second step waits for the player on the screen already open, so it brings neither a dialog
  // nor a request.
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(failedRequests_.empty());

  // The activities request goes out (and, offline, is dropped at once).
  spinner_->background->SetActive(false);
  tutorial_->SetCurrentTutorialStep(Step::BackToHomeScreen);
  // Offline the request fails inside the call itself, so the list can be checked without stepping
  // a frame; exactly one entry means exactly one request.
  EXPECT_EQ(failedRequests_, std::vector<RequestType>{RequestType::Activities});
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::BackToHomeScreen)
      << "a failed request leaves the step";
}

// A failed activities request at the last step takes the spinner down, so the player can go on;
// the next visit of the home screen asks again, and its answer finishes the tutorial.
TEST_F(TutorialControllerTest,
       FailedActivitiesRequest_SwitchesTheSpinnerOffAndIsSentAgainOnTheNextHomeVisit) {
  // Must be undone before the third step is set, or its request would be dropped without reaching
  // the server below.
  platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  testing_support::LoopbackServer backend;
  int answers = 0;
  backend.Get(".*", [&answers](const httplib::Request&, httplib::Response& res) {
    // The first request gets a server error and each later one succeeds, which gives the failure
    // and the repeat in one run.
    res.status = answers++ == 0 ? 500 : 200;
    res.set_content(R"({"status": 1, "data": {}})", "application/json");
  });
  ASSERT_TRUE(backend.Start());
  // Both addresses point to the loopback server, so it does not matter which of them the game is
  // set to use.
  Balancing::Instance->BackendServerUrl = backend.Url("/api/");
  Balancing::Instance->DevBackendServerUrl = backend.Url("/api/");
  tutorial_->SetCurrentTutorialStep(Step::ChooseCategories);
  UI::UIController::OpenScreen(GS::HomeScreen);
  // Arriving home can run the current step again at the end of the frame. These frames let that
  // pass before the lists are cleared.
  engine_->StepFrames(2);
  Forget();

  tutorial_->SetCurrentTutorialStep(Step::BackToHomeScreen);
  // Checked before Settle, while the answer is still outstanding; afterwards the failure has
  // already taken the spinner down.
  EXPECT_TRUE(spinner_->background->ActiveSelf());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(failedRequests_, std::vector<RequestType>{RequestType::Activities});
  EXPECT_FALSE(spinner_->background->ActiveSelf()) << "the failure takes the spinner down";
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::BackToHomeScreen);

  // Another screen and back home: asked again, behind the spinner; the answer finishes it.
  UI::UIController::OpenScreen(GS::Bank);
  engine_->StepFrames(1);
  // Leaving for another screen must not send the request again, so the count is still that of the
  // failed one.
  EXPECT_EQ(backend.RequestCount(), 1u);
  UI::UIController::OpenScreen(GS::HomeScreen);
  // The repeat is sent with the frame, not inside OpenScreen. Coming from the bank does not run
  // the first step again, but at this step it does ask for the activities again.
  engine_->StepFrames(1);
  EXPECT_TRUE(spinner_->background->ActiveSelf());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(backend.RequestCount(), 2u);
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::Finish);
  EXPECT_FALSE(spinner_->background->ActiveSelf());
}

TEST_F(TutorialControllerTest, ActivitiesAnswer_FinishesTheTutorialOnlyAtTheThirdStep) {
  tutorial_->SetCurrentTutorialStep(Step::ChooseCategories);
  // Activities can also be answered outside the last step, and such an answer must not skip the
  // steps in between.
  Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Raise(
      RequestType::Activities, "{}");
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::ChooseCategories);

  tutorial_->SetCurrentTutorialStep(Step::BackToHomeScreen);
  // Setting the step offline has already failed and taken the spinner down. It is switched on
  // again so that the check after the answer has something to prove.
  spinner_->SetActive(true);
  Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Raise(
      RequestType::QuizQuit, "{}");
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::BackToHomeScreen) << "another request type";
  Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Raise(
      RequestType::Activities, "{}");
  // The answer's type and the step have to fit together; this is the first of the three answers
  // where both do.
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::Finish);
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), GS::HomeScreen);
  EXPECT_FALSE(spinner_->background->ActiveSelf());
  EXPECT_FALSE(TutorialController::IsInTutorial());
}

TEST_F(TutorialControllerTest,
       ReRaise_ArrivingOnQuizTimeOrHomeFromStartOrQuizRunsTheStepAgainAtTheEndOfTheFrame) {
  // Coming home from Loading, Legal or Quiz repeats each step before Finish, while coming from the
  // bank repeats nothing. Going from the quiz to QuizTime repeats the first step alone.
  struct Case {
    Step step;
    GS from;
    GS to;
    bool again;
  } cases[] = {
      {Step::AboutCategories, GS::Quiz, GS::QuizTime, true},
      {Step::ChooseCategories, GS::Quiz, GS::QuizTime, false},
      {Step::AboutCategories, GS::Loading, GS::HomeScreen, true},
      {Step::ChooseCategories, GS::Legal, GS::HomeScreen, true},
      {Step::BackToHomeScreen, GS::Quiz, GS::HomeScreen, true},
      {Step::AboutCategories, GS::Bank, GS::HomeScreen, false},
      {Step::Finish, GS::Loading, GS::HomeScreen, false},
      {Step::AboutCategories, GS::Loading, GS::Bank, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UI::UIController::GameScreenName(c.from) + " -> " +
                 UI::UIController::GameScreenName(c.to) + " at " +
                 TutorialController::TutorialStepName(c.step));
    // The step comes before the starting screen, because the first step opens a screen of its own
    // and would replace it.
    tutorial_->SetCurrentTutorialStep(c.step);
    UI::UIController::OpenScreen(c.from);
    // Reaching the starting screen may itself cause a repeat, which has to be over before the
    // lists are cleared.
    engine_->StepFrames(2);
    Forget();
    UI::UIController::OpenScreen(c.to);
    EXPECT_TRUE(raised_.empty()) << "not before the end of the frame";
    engine_->StepFrames(1);
    // The whole list is compared, so a step raised twice fails as well as one not raised.
    EXPECT_EQ(raised_, c.again ? std::vector<Step>{c.step} : std::vector<Step>{});
    // Lets whatever the repeated step started come to rest before the next case sets a new step.
    engine_->StepFrames(1);
  }
}

TEST_F(TutorialControllerTest, Reset_FromAnotherScreenGoesHomeFirstAndStartsOver) {
  tutorial_->SetCurrentTutorialStep(Step::Finish);
  UI::UIController::OpenScreen(GS::Bank);
  Forget();
  tutorial_->ResetTutorial();
  // Two changes are expected, home and then the first step's screen; the check also guards the
  // access to the first entry.
  ASSERT_GE(screens_.size(), 2u);
  EXPECT_EQ(screens_.front(), GS::HomeScreen);
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::AboutCategories);
  // The first step's actions have run on top of the home screen, so the choice of themes is what
  // the player ends on.
  EXPECT_EQ(UI::UIController::CurrentGameScreen(), GS::ChooseQuizThemes);
}

// The choose-categories screen: a counter title, selection tiles and the continue button.
class ChooseCategoriesTest : public TutorialControllerTest {
 protected:
  ChooseCategoriesTest() {
    auto& screen = engine_->ActiveScene()->CreateGameObject("ChooseQuizThemes");
    screen.SetActive(false);  // wired before it is enabled, as the scene builds it
    title_ = &screen.AddComponent<Tutorial::UISetChoosenCategoriesTutorial>();
    title_->text = &screen.CreateChild("Title").AddComponent<engine::Text>();
    auto& buttonObject = screen.CreateChild("Continue");
    continue_ = &buttonObject.AddComponent<engine::Button>();
    proceed_ = &screen.AddComponent<Tutorial::UISetChoosenCategoriesButtonTutorial>();
    proceed_->button = continue_;
    // One more category than the three needed, so the choice is not simply everything there is.
    for (const char* id : {"k1", "k2", "k3", "k4"}) categories_.push_back(AddCategory(id));
    screen.SetActive(true);
    engine_->StepFrames(1);
    // Buying the third category moves the tutorial on by one, which is only meaningful from this
    // step.
    tutorial_->SetCurrentTutorialStep(Step::ChooseCategories);
    // Buys reads the captured log, so lines from the set-up must not be counted as purchases.
    engine::Log::ClearCaptured();
  }
  // The categories asked for, in order (without an account channel each ask is one log line).
  static std::vector<std::string> Buys() {
    std::vector<std::string> ids;
    // The id follows the quote and is cut to two characters, so "No account channel to buy 'k2"
    // gives k2. Longer category ids would be shortened here.
    const std::string marker = "No account channel to buy '";
    for (const auto& line : engine::Log::Captured())
      if (const auto at = line.text.find(marker); at != std::string::npos)
        ids.push_back(line.text.substr(at + marker.size(), 2));
    return ids;
  }
  // There are no tiles in this fixture; raising their event with the category and its new state
  // has the same effect on the title and the button.
  void Select(int index, bool selected) {
    UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial.Raise(categories_[index], selected);
  }
  // The purchase answer of the category last asked for.
  void AnswerPurchase() {
    // The event carries no category, so the new state must be in place before it is raised for
    // listeners to find it. At least one purchase must have been asked for already.
    catalogue_->GetQuizCategoryById(Buys().back())->UpdateState(QuizCategoryData::State::Unlocked);
    QuizCategoryController::OnQuizCategoriePurchased.Raise();
  }

  Tutorial::UISetChoosenCategoriesTutorial* title_ = nullptr;
  engine::Button* continue_ = nullptr;
  Tutorial::UISetChoosenCategoriesButtonTutorial* proceed_ = nullptr;
  std::vector<QuizCategoryDataPtr> categories_;
};

TEST_F(ChooseCategoriesTest, Continue_IsUsableFromThreeChosenAndUnlocksThemLastChosenFirst) {
  EXPECT_EQ(title_->text->text, "0 categories chosen (pick three to continue)");
  Select(0, true);
  EXPECT_EQ(title_->text->text, "1 category chosen (pick three to continue)");
  Select(1, true);
  EXPECT_EQ(title_->text->text, "2 categories chosen (pick three to continue)");
  // Tap reports whether the button accepted it, and a refused tap must not start a purchase.
  EXPECT_FALSE(continue_->Tap()) << "two chosen";
  Select(2, true);
  EXPECT_TRUE(continue_->IsTappable());
  EXPECT_EQ(title_->text->text, "3 categories chosen");
  // Choosing k2 again later moves it to the end, so the order of choice becomes k1, k3, k2 and can
  // be told apart from the order of the ids.
  Select(1, false);
  EXPECT_FALSE(continue_->IsTappable()) << "a deselection takes it back";
  EXPECT_EQ(title_->text->text, "2 categories chosen (pick three to continue)");
  Select(1, true);
  ASSERT_TRUE(continue_->Tap());

  // One purchase at a time, last chosen first; the button stays off meanwhile.
  EXPECT_EQ(Buys(), std::vector<std::string>{"k2"});
  EXPECT_FALSE(continue_->IsTappable());
  AnswerPurchase();
  // The next purchase starts from the answer to the one before it, without a frame in between.
  EXPECT_EQ(Buys(), (std::vector<std::string>{"k2", "k3"}));
  AnswerPurchase();
  EXPECT_EQ(Buys(), (std::vector<std::string>{"k2", "k3", "k1"}));
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::ChooseCategories)
      << "until the last one is unlocked";
  AnswerPurchase();
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::BackToHomeScreen);
  EXPECT_EQ(proceed_->boughtCategories, 3);

  // The last-played list ends with the first chosen in front, in the order of choice.
  const auto& lastPlayed = catalogue_->GetListOfLastPlayedQuizCategories();
  ASSERT_GE(lastPlayed.size(), 3u);
  // Each purchase puts its category in front: first k2, then k3, then k1. Buying in reverse is
  // what makes the list read k1, k3, k2, the order of choice.
  EXPECT_EQ(lastPlayed[0]->ID, "k1");
  EXPECT_EQ(lastPlayed[1]->ID, "k3");
  EXPECT_EQ(lastPlayed[2]->ID, "k2");
}

TEST_F(ChooseCategoriesTest, FailedPurchase_StopsTheLoopWithTheButtonOffUntilTheNextCallToAction) {
  for (int i = 0; i < 3; ++i) Select(i, true);
  ASSERT_TRUE(continue_->Tap());
  ASSERT_EQ(Buys().size(), 1u);
  // Frames alone must not repeat the purchase or go on to the next category; the loop waits for an
  // answer.
  engine_->StepFrames(5);
  EXPECT_EQ(Buys().size(), 1u) << "no answer, no next purchase";
  EXPECT_FALSE(continue_->IsTappable());
  // The failure dialog's button moves the tutorial on like other dialogs do, even though nothing
  // was bought, so the player does not get stuck behind the disabled button.
  CallToAction(FeedbackScreenType::CategoryPurchaseFailure);
  EXPECT_EQ(tutorial_->CurrentTutorialStep(), Step::BackToHomeScreen);
}

TEST_F(TutorialControllerTest, TutorialTile_ShowsTheLastPlayedCategoryAndEndsItsCooldown) {
  auto first = AddCategory("k1");
  auto second = AddCategory("k2");
  second->CurrentState = QuizCategoryData::State::Cooldown;
  first->CurrentState = QuizCategoryData::State::Unlocked;
  catalogue_->UpdateListOfLastPlayedQuizCategories(first);
  // Added last, so k2 stands in front of k1 and is the one the tile has to show.
  catalogue_->UpdateListOfLastPlayedQuizCategories(second);
  auto& object = engine_->ActiveScene()->CreateGameObject("TutorialTile");
  // Keeps the tile from choosing its category before the test activates it.
  object.SetActive(false);
  auto& manager = object.AddComponent<Tutorial::UITutorialQuizCategoryManager>();
  object.SetActive(true);
  EXPECT_EQ(manager.selectedCategoryData, second);
  // The tile changes the shared category itself, so the cooldown is over for the whole catalogue
  // and not just in the tile's display.
  EXPECT_EQ(second->CurrentState, QuizCategoryData::State::Unlocked);
}

}  // namespace
