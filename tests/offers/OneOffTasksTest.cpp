// The two one-off tasks against a loopback backend: the dialog's call to action opens the store's
// rating page or the social page and reports the task; an answer with HTTP 200 marks it done,
// whatever status it carries, and hides its widget, which shows its reward while the task is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppRatingTask.h"
#include "offers/FacebookLikeTask.h"
#include "offers/UIFacebookLikeTask.h"
#include "offers/UIRateAppTask.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/NativePlugin.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using UI::FeedbackScreenType;

// Plays both tasks through their full path: a dialog's call to action is raised as an event, the
// task opens its page and posts a report, and the peer's answer decides whether the done flag in
// Balancing is set. Widgets are built separately and react to that flag and to the tuning when
// they are enabled or when a report is answered. The done flags are static, while switches and
// rewards belong to the Balancing component, so tests that loop over cases set what they depend on
// before each widget is shown.
constexpr const char* kTasksPath = "/api/preofferwalls/tasks";
// This body and the next differ only in their status, 1350 against 1351, so a test that swaps them
// changes nothing else.
constexpr const char* kTaken = R"({"status": 1350, "data": {"user": {"id": 7}}})";
constexpr const char* kAlreadyDone = R"({"status": 1351, "data": {"user": {"id": 7}}})";

enum class Task { Rating, Like };

// Ties a task to the dialog whose call to action reports it, so one test body can run for both
// tasks.
struct TaskCase {
  Task task;
  const char* name;
  FeedbackScreenType dialog;
  const char* formType;
};
const TaskCase kTasks[] = {{Task::Rating, "rating", FeedbackScreenType::AppRating, "app_rating"},
                           {Task::Like, "like", FeedbackScreenType::FacebookLike, "facebook_like"}};

class OneOffTasksTest : public backend_test::BackendTestBase {
 protected:
  // Both tasks start switched on. Their rewards differ, 25 and 5, so a widget that showed the
  // other task's reward would be noticed.
  void SetUp() override {
    BackendTestBase::SetUp();
    platform::AppSettings::Set("storePageUrl", "https://store.example/velmora");
    platform::AppSettings::Set("socialPageUrl", "https://social.example/velmora");
    auto& root = SceneRef().CreateGameObject("Backend");
    balancing_ = &AddBalancing(root);
    balancing_->RateAppTaskActive = true;
    balancing_->FacebookLikeTaskActive = true;
    balancing_->RateAppTaskCoinReward = 25;
    balancing_->SharedFacebookLikeTaskCoinReward = 5;
    root.AddComponent<GameState>().UserIdFromServer = 7;
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    root.AddComponent<Scripts::AppRatingTask>();
    root.AddComponent<Scripts::FacebookLikeTask>();
  }

  // A widget as the earn-coins screen wires it, enabled.
  UI::UIOneOffTaskWidget& ShowWidget(Task task) {
    // Each call builds a new screen and button, so a widget hidden in an earlier round has no
    // effect on the one returned.
    auto& button = engine::UiBuilder::AddButton(SceneRef().CreateGameObject("Screen"), "Task");
    auto& o = button.GetGameObject();
    // The object stays inactive while the widget is added and its reward text is wired. Enabling
    // is what makes the widget decide whether to show and fill in the text, so doing it earlier
    // would run that step with rewardText still unset.
    o.SetActive(false);
    UI::UIOneOffTaskWidget* widget = nullptr;
    // Anything other than Rating is treated as Like here and in Done(), so a third task would need
    // its own branch in both.
    if (task == Task::Rating)
      widget = &o.AddComponent<UI::UIRateAppTask>();
    else
      widget = &o.AddComponent<UI::UIFacebookLikeTask>();
    widget->rewardText = &engine::UiBuilder::AddText(o, "Reward");
    o.SetActive(true);
    return *widget;
  }

  // Raises the event a tap on the dialog's button would cause, with the controller's own data for
  // that dialog, then waits for the exchange to finish. Reports() and Done() can be read as soon
  // as this returns.
  void CallToAction(FeedbackScreenType type) {
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(type));
    Settle();
  }

  static bool Done(Task task) {
    return task == Task::Rating ? Balancing::IsAppRated() : Balancing::IsFacebookLiked();
  }

  // Returns the raw form bodies posted to the tasks path, such as "type=app_rating", so a test can
  // check both how many reports were sent and for which task.
  std::vector<std::string> Reports() const {
    std::vector<std::string> types;
    for (const auto& r : peer_.Requests())
      if (r.path == kTasksPath) types.push_back(r.body);
    return types;
  }

  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
};

TEST_F(OneOffTasksTest, CallToAction_OpensTheTasksPageAndReportsIt) {
  peer_.Answer("POST", kTasksPath, 200, kAlreadyDone);
  CallToAction(FeedbackScreenType::AppRating);
  EXPECT_EQ(platform::NativePlugin::RatingPagesOpened(),
            std::vector<std::string>{"https://store.example/velmora"});
  // The rating page goes through the native plugin and the social page through the device's
  // address opener. Each list is checked after both calls, so a page opened by the wrong route
  // shows up.
  EXPECT_TRUE(platform::Device::OpenedUrls().empty());
  EXPECT_EQ(Reports(), std::vector<std::string>{"type=app_rating"});

  CallToAction(FeedbackScreenType::FacebookLike);
  EXPECT_EQ(platform::Device::OpenedUrls(),
            std::vector<std::string>{"https://social.example/velmora"});
  EXPECT_EQ(platform::NativePlugin::RatingPagesOpened().size(), 1u);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"type=app_rating", "type=facebook_like"}));

  // Other dialogs' calls to action report nothing.
  CallToAction(FeedbackScreenType::AppOffer);
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(OneOffTasksTest, Report_AnyAnswerWithHttp200MarksTheTaskDoneAndHidesItsWidget) {
  struct Answer {
    const char* name;
    int code;
    const char* body;
    bool done;
  };
  // An account the backend already counts as done answers 1351: the task is finished all the
  // same, or it would stay open for good and every tap would report it again.
  const Answer answers[] = {{"taken", 200, kTaken, true},
                            {"already done", 200, kAlreadyDone, true},
                            {"malformed", 200, "<html>", false},
                            {"server error", 500, kTaken, false},
                            {"refused", 403, kAlreadyDone, false}};
  for (const TaskCase& t : kTasks) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(t.name) + ", " + a.name);
      // A success in the previous round would otherwise carry over, and the widget would already
      // be hidden before the report is sent.
      Balancing::SetIsAppRated(false);
      Balancing::SetIsFacebookLiked(false);
      // The widget has to be on screen before the answer arrives, since the check below is about
      // an open widget being hidden by it.
      UI::UIOneOffTaskWidget& widget = ShowWidget(t.task);
      peer_.Answer("POST", kTasksPath, a.code, a.body);
      CallToAction(t.dialog);
      EXPECT_EQ(Done(t.task), a.done);
      EXPECT_EQ(widget.GetGameObject().ActiveSelf(), !a.done);
      // The other task is untouched.
      EXPECT_FALSE(Done(t.task == Task::Rating ? Task::Like : Task::Rating));
    }
  }
}

TEST_F(OneOffTasksTest, Report_RepeatedUntilAnsweredSendsEveryTime) {
  // The 500 leaves the task open, so the second call to action sends again and gets the 200. That
  // makes two reports, and a failed one does not block the next.
  peer_.Answer("POST", kTasksPath, 500, kTaken);
  CallToAction(FeedbackScreenType::AppRating);
  peer_.Answer("POST", kTasksPath, 200, kTaken);
  CallToAction(FeedbackScreenType::AppRating);
  EXPECT_EQ(Reports().size(), 2u);
  EXPECT_TRUE(Balancing::IsAppRated());
  // Once done, the task is off: its widget hides on every enable.
  EXPECT_FALSE(balancing_->RateAppTaskEnabled());
  EXPECT_FALSE(ShowWidget(Task::Rating).GetGameObject().ActiveSelf());
}

TEST_F(OneOffTasksTest, Widget_ShowsItsRewardOnlyWhileItsTaskIsOn) {
  struct Case {
    const char* name;
    bool paymentsOn;
    bool active;
    bool done;
    bool shown;
  };
  const Case cases[] = {{"open", true, true, false, true},
                        {"payments off", false, true, false, false},
                        {"switched off", true, false, false, false},
                        {"done", true, true, true, false}};
  for (const TaskCase& t : kTasks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + ", " + c.name);
      // Payments count as on when the second value is 0 and as off when it is 1.
      balancing_->ValidateOffers = {1, c.paymentsOn ? 0.f : 1.f};
      balancing_->RateAppTaskActive = c.active;
      balancing_->FacebookLikeTaskActive = c.active;
      // Both flags and both switches get the same value, so the case holds for whichever task the
      // outer loop has chosen. They are set before ShowWidget because the widget reads them while
      // it is being enabled.
      Balancing::SetIsAppRated(c.done);
      Balancing::SetIsFacebookLiked(c.done);
      UI::UIOneOffTaskWidget& widget = ShowWidget(t.task);
      EXPECT_EQ(widget.GetGameObject().ActiveSelf(), c.shown);
      if (c.shown) {
        // The text is a plus sign and the reward set in SetUp: 25 gives "+25" for rating and 5
        // gives "+5" for the like.
        EXPECT_EQ(widget.rewardText->text, t.task == Task::Rating ? "+25" : "+5");
      }
    }
  }
}

TEST_F(OneOffTasksTest, Widget_TapOpensItsTasksDialog) {
  std::vector<FeedbackScreenType> opened;
  // The handler writes to opened by reference. heard is declared after opened and is therefore
  // destroyed first.
  auto heard = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [&](const UI::FeedbackScreenDataPtr& data) { opened.push_back(data->Type); });
  // No call to action is raised here, so the test covers just the step from the widget's button to
  // the opened dialog and sends no report.
  ASSERT_TRUE(ShowWidget(Task::Rating).button->Tap());
  ASSERT_TRUE(ShowWidget(Task::Like).button->Tap());
  EXPECT_EQ(opened, (std::vector<FeedbackScreenType>{FeedbackScreenType::AppRating,
                                                     FeedbackScreenType::FacebookLike}));
}

}  // namespace
