// The activities feed's answer handling: which tasks the device keeps (payments, first-time
// user), lists an answer leaves out, the three events in their order and the start-up flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "offers/ActivitiesController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "server/ActivitiesResponseParser.h"
#include "tests/support/TestApp.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::ActivitiesController;
using Offerwall::DailyTaskType;

// Sends JSON answers through the response parser into the activities controller and reads the
// result back through its getters and a log of raised events. Most tests share the answer below,
// so what differs between them is the platform, a stored preference or a category's state, each
// set before Handle is called. The event callbacks query the controller while they run, so the log
// shows both the order of the events and what was already stored when each one came.
constexpr const char* kAnswer = R"({"status": 200, "data": {
  "daily_tasks": [
    {"type": "quiz", "category": "history", "completed": 0, "count": 1},
    {"type": "invite", "completed": 0, "count": 1},
    {"type": "energy", "completed": 1, "count": 1, "done": true},
    {"type": "quiz", "category": "unknown", "completed": 0, "count": 1},
    {"type": "daily_reward", "completed": 0, "count": 1}],
  "monthly_tasks": [
    {"type": "monthly_quiz", "category": "history", "completed": 3, "count": 20},
    {"type": "monthly_video", "completed": 0, "count": 10}],
  "category_info": [{"category": "history", "current_value": 12, "target": 30}],
  "cooldown_reset": 1798329600,
  "participating_monthly_challenge": true}})";

class ActivitiesControllerTest : public testing_support::EngineTest {
 protected:
  // The catalogue holds only "history", and holds it locked, so the answer's quiz task for
  // "unknown" matches no category. Android is the platform under which the invite and video tasks
  // are kept; a test for the other case changes it after this setup.
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto& root = SceneRef().CreateGameObject("Offers");
    catalogue_ = &root.AddComponent<QuizCategory::QuizCategoryController>();
    activities_ = &root.AddComponent<ActivitiesController>();
    auto history = std::make_shared<QuizCategory::QuizCategoryData>();
    history->ID = "history";
    history->CurrentState = QuizCategory::QuizCategoryData::State::Locked;
    catalogue_->AddQuizCategory(history);

    subscriptions_ += ActivitiesController::OnDailyTasksUpdated.Subscribe([this] {
      events_.push_back("daily " + std::to_string(activities_->GetDailyTasksList().size()));
    });
    subscriptions_ += ActivitiesController::OnMonthlyTasksUpdated.Subscribe([this](bool taking) {
      events_.push_back(std::string("monthly ") + (taking ? "taking part" : "not taking part"));
    });
    // The suffix is read while the event runs, so it tells whether the flag was already set at
    // that moment: "before" on the first answer, "after" on a later one.
    subscriptions_ += ActivitiesController::OnCategoryCooldownStatesUpdated.Subscribe(
        [this](const std::vector<QuizCategory::CategoryInfo>& infos, platform::DateTime) {
          events_.push_back("cooldowns " + std::to_string(infos.size()) +
                            (ActivitiesController::LoadedInitialActivities ? " after" : " before"));
        });
  }
  void TearDown() override {
    engine_.reset();
    engine::Application::Reset();
  }

  void Handle(const std::string& text) {
    activities_->HandleOnActivitiesResponse(
        Scripts::Server::ActivitiesResponseParser::ParseServerResponse(text));
  }
  std::vector<DailyTaskType> DailyTypes() const {
    std::vector<DailyTaskType> types;
    for (const auto& t : activities_->GetDailyTasksList()) types.push_back(t->Type);
    return types;
  }

  testing_support::TempFolder folder_{"velmora-activities"};
  std::filesystem::path dir_ = folder_.Path();
  QuizCategory::QuizCategoryController* catalogue_ = nullptr;
  ActivitiesController* activities_ = nullptr;
  std::vector<std::string> events_;
  // Declared last so that it is destroyed first: the callbacks capture this and append to events_,
  // which has to outlive them.
  engine::Subscriptions subscriptions_;
};

TEST_F(ActivitiesControllerTest, Answer_StoresTheListsRaisesTheEventsInOrderThenSetsTheFlag) {
  EXPECT_FALSE(ActivitiesController::LoadedInitialActivities);
  Handle(kAnswer);
  EXPECT_EQ(events_, (std::vector<std::string>{"daily 5", "monthly taking part", "cooldowns 1 before"}));
  EXPECT_TRUE(ActivitiesController::LoadedInitialActivities);
  EXPECT_EQ(activities_->GetMonthlyTasksList().size(), 2u);
  EXPECT_TRUE(activities_->IsAnyDailyTaskOpen());
  ASSERT_NE(activities_->GetDailyQuizTaskOfCategory("history"), nullptr);
  EXPECT_EQ(activities_->GetDailyQuizTaskOfCategory("History"), nullptr);
  EXPECT_EQ(activities_->GeMonthlyQuizTaskOfCategory("history")->TotalCount, 20);
  // No daily entry in the answer is typed "video". The task found here is the "energy" entry, the
  // only one sent with "done" true, so that type name must map to Video.
  const auto video = activities_->GetDailyTaskOfType(DailyTaskType::Video);
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->IsDone);
}

TEST_F(ActivitiesControllerTest, Answer_WithoutPaymentsDropsInviteAndVideoTasksFromBothLists) {
  // Five daily entries become three: "invite" goes, and so does "energy", because it is stored as
  // a Video task. The remaining ones keep the answer's order. Of the two monthly entries only the
  // quiz stays.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  Handle(kAnswer);
  EXPECT_EQ(DailyTypes(), (std::vector<DailyTaskType>{DailyTaskType::Quiz, DailyTaskType::Quiz,
                                                      DailyTaskType::DailyReward}));
  ASSERT_EQ(activities_->GetMonthlyTasksList().size(), 1u);
  EXPECT_EQ(activities_->GetMonthlyTasksList()[0]->Type, DailyTaskType::Quiz);
}

TEST_F(ActivitiesControllerTest, Answer_AFirstTimeUserGetsNoQuizTaskOfALockedCategory) {
  // The value 1 makes this a first-time user. Without it, the first test keeps all five daily
  // tasks although "history" is locked there too.
  platform::PlayerPrefs::SetInt("CurrentUserExperience", 1);
  Handle(kAnswer);
  // The locked category's task goes; the one of a category the catalogue lacks stays.
  ASSERT_EQ(activities_->GetDailyQuizTaskOfCategory("history"), nullptr);
  EXPECT_NE(activities_->GetDailyQuizTaskOfCategory("unknown"), nullptr);
  // The monthly list has no such filter.
  EXPECT_NE(activities_->GeMonthlyQuizTaskOfCategory("history"), nullptr);

  // The filter looks at the category's state each time an answer is handled, so the same answer
  // brings the task back once the category is unlocked.
  catalogue_->GetQuizCategoryById("history")->UpdateState(QuizCategory::QuizCategoryData::State::Unlocked);
  Handle(kAnswer);
  EXPECT_NE(activities_->GetDailyQuizTaskOfCategory("history"), nullptr);
}

TEST_F(ActivitiesControllerTest, Answer_WithoutTaskListsKeepsTheStoredOnesButClearsTheCooldowns) {
  Handle(kAnswer);
  events_.clear();
  // An absent list means "no change", but an absent participation flag counts as false and absent
  // category info as an empty list. All three events are still raised.
  Handle(R"({"status": 200, "data": {}})");
  EXPECT_EQ(events_, (std::vector<std::string>{"daily 5", "monthly not taking part", "cooldowns 0 after"}));
  EXPECT_EQ(activities_->GetMonthlyTasksList().size(), 2u);
  EXPECT_TRUE(activities_->GetQuizCategoriesInCooldown().empty());
}

}  // namespace
