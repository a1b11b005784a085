// The question counters of a played quiz reach the disk once, with the save that follows the
// server's answer to the finish, and not with every answered question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveController.h"
#include "platform/CloudDatabase.h"
#include "platform/DurableFile.h"
#include "tests/quiz/QuizRoundTestApp.h"

namespace {

using namespace quiz_test;
using platform::CloudDatabase;

// The round's app with the save controller, its save game loaded as start-up leaves it.
class QuizCounterSaveTest : public QuizRoundTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    QuizRoundTest::SetUp();
    save_ = &SceneRef().CreateGameObject("Save").AddComponent<SaveController>();
    Eng().StepFrames(1);
    save_->LoadSave();
    events_ += QuizController::OnQuizStateChanged.Subscribe(
        [this](QuizState state, const Quiz::QuizQuestionPtr&) {
          if (state == QuizState::ShowCorrectResult || state == QuizState::ShowWrongResult)
            writesAtVerdicts_.push_back(CloudDatabase::DurableWriteCount());
        });
  }

  // The counters of the category as the file on disk holds them.
  int64_t SavedCounterSum(const std::string& category, const std::string& counter) const {
    const auto text = platform::DurableFile::Read(CloudDatabase::WrittenValuesFilePath());
    if (!text) return -1;
    bool ok = false;
    const platform::JsonValue file = platform::Json::Parse(*text, &ok);
    if (!ok) return -1;
    int64_t sum = 0;
    const std::string prefix = "en/questions/" + category + "/";
    for (auto it = file.begin(); it != file.end(); ++it) {
      const std::string& path = it.key();
      if (path.rfind(prefix, 0) == 0 && path.size() > counter.size() &&
          path.compare(path.size() - counter.size() - 1, std::string::npos, "/" + counter) == 0)
        sum += platform::Json::ToInt64Truncated(it.value(), 0);
    }
    return sum;
  }

  SaveController* save_ = nullptr;
  std::vector<int> writesAtVerdicts_;
};

// The save follows the finish whatever the server answers.
TEST_P(QuizCounterSaveTest, PlayedQuiz_WritesItsCountersDurablyOnceWithTheSaveAfterTheFinish) {
  Answer("/api/quiz/finishes", GetParam(), QuizAnswer(0, false, 0));
  ASSERT_EQ(CloudDatabase::DurableWriteCount(), 0);

  PlayCategoryRound("alpha", {true, false, true, true});

  ASSERT_EQ(RequestsTo("/api/quiz/finishes").size(), 1u);
  // No answered question wrote the file; the save after the finish did, once.
  EXPECT_EQ(writesAtVerdicts_, std::vector<int>(4, 0));
  EXPECT_EQ(CloudDatabase::DurableWriteCount(), 1);
  EXPECT_TRUE(Logged("Game saved local!"));
  // What a relaunch after a crash would read: every counter of the round.
  EXPECT_EQ(SavedCounterSum("alpha", "right"), 3);
  EXPECT_EQ(SavedCounterSum("alpha", "wrong"), 1);

  // Saves with nothing new to write leave the file alone.
  save_->Save();
  EXPECT_EQ(CloudDatabase::DurableWriteCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(FinishAnswers, QuizCounterSaveTest, testing::Values(200, 500),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Answer" + std::to_string(info.param);
                         });

}  // namespace
