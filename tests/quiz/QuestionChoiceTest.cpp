// Which questions a category round asks: those not played today first, in the store's order, then
// played ones to fill up; and at the first-time-user level only the easiest of the category.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "quiz/TutorialController.h"
#include "quiz/UserExperienceData.h"
#include "tests/quiz/QuizRoundTestApp.h"

namespace quiz_test {
namespace {

using Tutorial::TutorialController;
using Level = Tutorial::UserExperienceData::UserExperience;

constexpr int kManyQuestions = 40;
constexpr int kEasyQuestions = 30;

class QuestionChoiceTest : public QuizRoundTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    return {{"beta", 12}, {"many", kManyQuestions, -1, /*WithRatios*/ true}};
  }

  void SetUp() override {
    QuizRoundTest::SetUp();
    events_ += QuizController::OnQuizStateChanged.Subscribe(
        [this](QuizState state, const Quiz::QuizQuestionPtr& question) {
          if (state == QuizState::NextQuestion && question) asked_.push_back(question->QuestionId);
        });
  }

  // The ids of the round's question store, in its order.
  std::vector<int> StoreIds() const {
    std::vector<int> ids;
    for (const auto& question : quiz_->CurrentQuizData()->QuizQuestions)
      ids.push_back(question->QuestionId);
    return ids;
  }

  std::vector<int> asked_;
};

struct SequenceCase {
  const char* name;
  bool tutorialQuiz;  // the tutorial quiz keeps the database's order; later rounds are shuffled
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class QuestionSequenceTest : public QuestionChoiceTest,
                             public ::testing::WithParamInterface<SequenceCase> {};

// Twelve questions, five of them played today, ten asked: the seven unplayed ones in store order,
// then the first three played ones of the store.
TEST_P(QuestionSequenceTest, UnplayedQuestionsComeFirstThenPlayedOnesFillUp) {
  if (GetParam().tutorialQuiz) {
    SceneRef().CreateGameObject("Tutorial").AddComponent<TutorialController>();
    Eng().StepFrames(1);
    ASSERT_EQ(TutorialController::Instance->CurrentTutorialStep(),
              TutorialController::TutorialStep::AboutCategories);
  }
  const std::set<int> playedBefore = {0, 1, 2, 3, 4};
  for (int id : playedBefore) catalogue_->SetCategoryQuestionIdPlayed("beta", id);

  PlayCategoryRound("beta", {});

  const std::vector<int> store = StoreIds();
  ASSERT_EQ(store.size(), 12u);
  if (GetParam().tutorialQuiz) {
    // The database's order, which starts with the played ids: any order that lets a played
    // question in before the unplayed ones are used up asks one of them first.
    ASSERT_EQ(store.front(), 0);
  }
  std::vector<int> expected;
  for (int id : store)
    if (!playedBefore.count(id)) expected.push_back(id);
  for (int id : store)
    if (playedBefore.count(id) && expected.size() < 10) expected.push_back(id);
  EXPECT_EQ(asked_, expected);
  EXPECT_EQ(quiz_->GetQuizQuestionCount(), 10);
  const std::set<int> firstSeven(asked_.begin(), asked_.begin() + std::min<size_t>(7, asked_.size()));
  for (int id : firstSeven) EXPECT_FALSE(playedBefore.count(id)) << "played question " << id;
}

const SequenceCase kSequenceCases[] = {{"TutorialQuizInDatabaseOrder", true},
                                       {"LaterRoundInShuffledOrder", false}};

INSTANTIATE_TEST_SUITE_P(Rounds, QuestionSequenceTest, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
  const char* name;
  Level level;
  size_t storeSize;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class QuestionLevelTest : public QuestionChoiceTest,
                          public ::testing::WithParamInterface<LevelCase> {};

// A first-time user's round draws from the thirty questions answered right most often (the
// highest ratios); any other player's from the whole category.
TEST_P(QuestionLevelTest, FirstTimeUserDrawsFromTheEasiestThirtyOnly) {
  Tutorial::UserExperienceData::GetShared().SetValue(GetParam().level);

  PlayCategoryRound("many", {});

  const std::vector<int> store = StoreIds();
  EXPECT_EQ(store.size(), GetParam().storeSize);
  ASSERT_EQ(asked_.size(), 10u);
  if (GetParam().level == Level::FirstTimeUser) {
    std::vector<int> drawn = store;
    drawn.insert(drawn.end(), asked_.begin(), asked_.end());
    for (int id : drawn)
      EXPECT_GE(RatioOf(id, kManyQuestions), kManyQuestions - kEasyQuestions) << "question " << id;
  }
}

const LevelCase kLevelCases[] = {{"FirstTimeUser", Level::FirstTimeUser, kEasyQuestions},
                                 {"Default", Level::Default, kManyQuestions}};

INSTANTIATE_TEST_SUITE_P(Levels, QuestionLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quiz_test
