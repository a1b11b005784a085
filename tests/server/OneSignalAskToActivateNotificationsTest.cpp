// When the push wrapper asks a player to turn pushes on: iOS only, pushes off, not confirmed
// before, past the first-time-user level, after every third finished quiz. Confirming the dialog
// is remembered across launches; closing it lets it come again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerStats.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UserExperienceData.h"
#include "server/OneSignalController.h"
#include "tests/support/DataFolderTest.h"
#include "ui/FeedbackScreenType.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
using Scripts::OneSignalController;
using Tutorial::UserExperienceData;
using UI::FeedbackScreenType;
using Level = UserExperienceData::UserExperience;

// Builds a small game around the push wrapper: player stats for the quiz count, the feedback
// controller that opens dialogs, and a dialog layer whose buttons the tests tap. dialogs_ records
// which screens were requested, while ShownDialog looks at what is visible.
class OneSignalAskToActivateNotificationsTest : public testing_support::DataFolderTest {
 protected:
  OneSignalAskToActivateNotificationsTest() : DataFolderTest("prefs.json") {}
  ~OneSignalAskToActivateNotificationsTest() override {
    // The platform is a static setting that outlives the test, so an iOS value left behind would
    // leak into later tests in the same process.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  }

  // Expects engine_ to exist already; Restart calls StartApp first for that reason.
  void Launch() {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& scene = engine_->CreateScene("Test");
    auto& root = scene.CreateGameObject("Game");
    root.AddComponent<SpriteAtlasController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    stats_ = &root.AddComponent<PlayerStats>();
    push_ = &root.AddComponent<OneSignalController>();
    layer_ = UI::UIDialogLayer::Build(scene.CreateGameObject("Canvas"));
    // The event is static, which is why Restart clears events_ before it launches again; otherwise
    // each opened dialog would be recorded twice.
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
    // Gives the components their first frame, so a test starts with a running game.
    engine_->StepFrames(1);
  }
  // A player closing and reopening the game.
  void Restart() {
    // Written before the engine goes away, so the next run can find the stored values. A failed
    // ASSERT here leaves only Restart, not the calling test.
    ASSERT_TRUE(platform::PlayerPrefs::Save());
    events_.Clear();
    dialogs_.clear();
    // From here until Launch ends, feedback_, stats_, push_ and layer_ still refer to the
    // destroyed run.
    engine_.reset();
    StartApp();
    Launch();
  }
  // A player on iOS with pushes off, past the first-time-user level, after the 3rd quiz.
  void MakeDue() {
    // Sets just the platform and the quiz count. The other conditions are left as they are, so
    // after a confirmed dialog this alone does not make it due.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    stats_->SetQuizFinishedCount(3);
  }
  // Returns the first view whose content panel is active, or null when no dialog is open. Tests
  // ask again after each tap, since a view stays in the layer when its panel is hidden.
  UI::UIFeedbackScreen* ShownDialog() const {
    for (auto* view : layer_.views)
      if (view->contentPanel->ActiveSelf()) return view;
    return nullptr;
  }

  UI::UIFeedbackController* feedback_ = nullptr;
  PlayerStats* stats_ = nullptr;
  OneSignalController* push_ = nullptr;
  UI::UIDialogLayer::Built layer_;
  engine::Subscriptions events_;
  std::vector<FeedbackScreenType> dialogs_;
};

TEST_F(OneSignalAskToActivateNotificationsTest, Check_IsDueOnlyWhenAllFiveConditionsHold) {
  Launch();
  // Counts the combinations that were due, as a check on the expectation itself: if the formula
  // below were false throughout, the single comparisons could still pass.
  int dueCount = 0;
  for (bool ios : {false, true}) {
    for (bool enabled : {false, true}) {
      for (bool seen : {false, true}) {
        for (bool firstTimeUser : {false, true}) {
          // 0 is divisible by three but must not count as a finished third quiz, 4 is past a
          // multiple, and 3 and 6 are due. With the four switches this makes 64 combinations.
          for (int finished : {0, 3, 4, 6}) {
            const std::string name = std::string(ios ? "iOS" : "Android") +
                                     (enabled ? ", pushes on" : ", pushes off") +
                                     (seen ? ", confirmed" : ", not confirmed") +
                                     (firstTimeUser ? ", first-time user" : ", past the level") +
                                     ", " + std::to_string(finished) + " quizzes";
            SCOPED_TRACE(name);
            engine::Application::SetPlatform(ios ? engine::RuntimePlatform::IPhonePlayer
                                                 : engine::RuntimePlatform::Android);
            // These values outlive a loop pass, so each pass sets all of them and depends on
            // nothing from the pass before.
            OneSignalController::SetIsNotificationEnabled(enabled);
            OneSignalController::SetHasSeenAskToEnableNotificationsFeedback(seen);
            UserExperienceData::GetShared().SetValue(firstTimeUser ? Level::FirstTimeUser
                                                                   : Level::Default);
            stats_->SetQuizFinishedCount(finished);
            dialogs_.clear();

            const bool expected =
                ios && !enabled && !seen && !firstTimeUser && (finished == 3 || finished == 6);
            // The call both answers and opens the dialog when it is due, so it is made exactly
            // once per combination.
            EXPECT_EQ(push_->CheckToShowAskToActivateNotifications(), expected);
            if (expected) {
              ++dueCount;
              EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{
                                      FeedbackScreenType::AskToActivateNotifications});
            } else {
              EXPECT_TRUE(dialogs_.empty());
            }
            // Asking changes none of the stored values.
            EXPECT_EQ(OneSignalController::IsNotificationEnabled(), enabled);
            EXPECT_EQ(OneSignalController::HasSeenAskToEnableNotificationsFeedback(), seen);
            // Closed with the close button, because the call to action would store the
            // confirmation. The dialog has to go before the next pass, or it would still be
            // showing there.
            if (auto* open = ShownDialog())
              open->closeButton->GetComponent<engine::Button>()->Tap();
          }
        }
      }
    }
  }
  EXPECT_EQ(dueCount, 2) << "only the 3rd and 6th quiz on an eligible iOS player";
}

TEST_F(OneSignalAskToActivateNotificationsTest, CallToAction_IsRememberedAcrossLaunches) {
  Launch();
  MakeDue();
  ASSERT_TRUE(push_->CheckToShowAskToActivateNotifications());
  auto* dialog = ShownDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->buttonImage->GetComponent<engine::Button>()->Tap());
  EXPECT_TRUE(OneSignalController::HasSeenAskToEnableNotificationsFeedback());
  // Turning pushes on is left to the screen that asked.
  EXPECT_FALSE(OneSignalController::IsNotificationEnabled());

  Restart();
  MakeDue();
  // Six is a due count, and MakeDue has set iOS again, so the stored confirmation is what keeps
  // the dialog away.
  stats_->SetQuizFinishedCount(6);
  EXPECT_TRUE(OneSignalController::HasSeenAskToEnableNotificationsFeedback());
  EXPECT_FALSE(push_->CheckToShowAskToActivateNotifications());
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(OneSignalAskToActivateNotificationsTest, ClosingWithoutTheCallToAction_LetsItComeAgain) {
  Launch();
  MakeDue();
  ASSERT_TRUE(push_->CheckToShowAskToActivateNotifications());
  auto* dialog = ShownDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->closeButton->GetComponent<engine::Button>()->Tap());
  EXPECT_EQ(ShownDialog(), nullptr);
  EXPECT_FALSE(OneSignalController::HasSeenAskToEnableNotificationsFeedback());

  // Another dialog's call to action does not count either.
  feedback_->OpenFeedbackScreen(FeedbackScreenType::NotEnoughEnergy);
  ASSERT_NE(ShownDialog(), nullptr);
  ASSERT_TRUE(ShownDialog()->buttonImage->GetComponent<engine::Button>()->Tap());
  EXPECT_FALSE(OneSignalController::HasSeenAskToEnableNotificationsFeedback());

  // The next due count after 3; neither the closed dialog nor the other screen's tap may have used
  // up the question.
  stats_->SetQuizFinishedCount(6);
  EXPECT_TRUE(push_->CheckToShowAskToActivateNotifications());
}

}  // namespace
