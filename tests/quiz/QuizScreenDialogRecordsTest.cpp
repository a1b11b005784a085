// The dialog records are read from the data folder once: the quiz screen's cancel record is the
// dialog registry's own, whether the registry woke before the screen was built (a test scene)
// or wakes with the main scene after every widget was built.
#include <gtest/gtest.h>

#include <memory>

#include "app/QuizScreens.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizManager.h"
#include "tests/support/TempFolder.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;

// Serves both wake orders: the test calls it on a live scene or registers it as a scene builder.
// The feedback controller is created ahead of the canvas, and Canvas, Screens, ScreenQuiz and
// Content nest as in QuizScreenTest, with Content inactive.
void BuildScene(engine::Scene& scene) {
  scene.CreateGameObject("UIServices").AddComponent<UI::UIFeedbackController>();
  auto& canvas = scene.CreateGameObject("Canvas");
  auto& screens = canvas.CreateChild("Screens");
  auto& screen = engine::UiBuilder::Panel(screens, "ScreenQuiz", 1080, 1920);
  engine::UiBuilder::Panel(screen, "Content", 1080, 1920).SetActive(false);
  app::BuildQuizScreens(scene);
}

// Returns the first record of the wanted type, or nullptr when none has it; empty entries and
// records without data are skipped. Instance is dereferenced unchecked, so callers assert it
// first.
UI::FeedbackScreenObjectPtr RegistryRecord(UI::FeedbackScreenType type) {
  for (const auto& record : UI::UIFeedbackController::Instance->feedbackScreens)
    if (record && record->FeedbackScreenData && record->FeedbackScreenData->Type == type) return record;
  return nullptr;
}

class QuizScreenDialogRecordsTest : public testing::TestWithParam<bool> {
 protected:
  // The members are initialised before this body, so the engine already exists when the paths are
  // set. That is early enough, because the scene is built later, in the test body.
  QuizScreenDialogRecordsTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Application::SetPersistentDataPath(folder_.Path().string());
  }
  // Takes the engine down while the temporary folder still exists.
  ~QuizScreenDialogRecordsTest() override { engine_.reset(); }

  testing_support::TempFolder folder_{"velmora-dialog-records"};
  std::unique_ptr<engine::Engine> engine_ =
      std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
};

TEST_P(QuizScreenDialogRecordsTest, TheCancelRecordIsTheRegistrysOwn) {
  const bool registryWokeFirst = GetParam();
  engine::Scene* scene = nullptr;
  if (registryWokeFirst) {
    scene = &engine_->CreateScene("Test");
    BuildScene(*scene);
  } else {
    engine::Engine::RegisterScene("DialogRecordsTest", BuildScene);
    scene = &engine_->LoadScene("DialogRecordsTest");
  }
  engine_->StepFrames(1);

  ASSERT_NE(UI::UIFeedbackController::Instance, nullptr);
  const auto record = RegistryRecord(UI::FeedbackScreenType::CancelQuiz);
  ASSERT_NE(record, nullptr) << "the shipped records hold the cancel dialog";
  // The manager sits on the Content panel, which stays inactive here, so the search is made with
  // true.
  auto* manager = scene->FindObjectOfType<Quiz::QuizManager>(true);
  ASSERT_NE(manager, nullptr);
  // Compares pointers, not contents: a second copy of the record with equal fields would fail.
  EXPECT_EQ(manager->cancelQuizScreen, record);
}

INSTANTIATE_TEST_SUITE_P(WakeOrders, QuizScreenDialogRecordsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("RegistryWokeFirst")
                                             : std::string("MainSceneOrder");
                         });

}  // namespace
