// The records of a quiz round: a question read from its database node, the verdict on an
// answer, the question store's lookups, shuffle and random picks, the result's play time text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/DataSnapshot.h"
#include "quiz/QuizData.h"
#include "quiz/QuizQuestion.h"
#include "quiz/QuizResult.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora::Quiz;
using platform::DataSnapshot;
using platform::JsonValue;

// Builds one question node for the tests. The id travels only in the last path segment, not in the
// JSON, so Init has to take it from the path. The texts carry spaces, a tab and line ends on
// purpose, so a missing trim shows up.
DataSnapshot QuestionNode(const std::string& id, JsonValue extra = JsonValue::object()) {
  JsonValue node = {{"question", " \tWhat is it?\n"},
                    {"answer1", " right "},
                    {"answer2", "wrong a"},
                    {"answer3", "wrong b\r\n"},
                    {"answer4", "wrong c"}};
  // Keys in extra are added to the node, and a key that is already there takes the new value.
  node.update(extra);
  return DataSnapshot("en/questions/history/" + id, node);
}

// Trimming works on the ends of a text only: the two spaces inside "rome  empire" must survive.
TEST(QuizQuestionTest, Init_ReadsTheNodeTrimmedWithTheRightAnswerFirst) {
  QuizQuestion question;
  ASSERT_TRUE(question.Init(
      QuestionNode("7", {{"image", " Image_Rome "}, {"keywords", " rome  empire\n"}})));
  EXPECT_EQ(question.QuestionId, 7);
  EXPECT_EQ(question.QuestionText, "What is it?");
  EXPECT_EQ(question.QuizAnswers[0].AnswerText, "right");
  EXPECT_EQ(question.QuizAnswers[2].AnswerText, "wrong b");
  // The answer ids follow the node's numbering less one: answer1 gets 0 and answer4 gets 3. The
  // right answer is therefore the one with id 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(question.QuizAnswers[static_cast<size_t>(i)].AnswerId, i);
  EXPECT_EQ(question.CorrectAnswerId(), 0);
  EXPECT_EQ(question.ImageSpriteName, "Image_Rome");
  EXPECT_EQ(question.Keywords, "rome  empire");
}

TEST(QuizQuestionTest, Init_LeavesPictureAndKeywordsEmptyWithoutThem) {
  QuizQuestion question;
  ASSERT_TRUE(question.Init(QuestionNode("0")));
  EXPECT_TRUE(question.ImageSpriteName.empty());
  EXPECT_TRUE(question.Keywords.empty());
}

TEST(QuizQuestionTest, Init_RefusesANodeThatIsNoQuestion) {
  // Three ways to fail: an id that is not a number, an empty id, and a valid id 3 whose node lacks
  // answer2 to answer4.
  const DataSnapshot cases[] = {
      QuestionNode("x7"),
      QuestionNode(""),
      DataSnapshot("en/questions/history/3", JsonValue{{"question", "q"}, {"answer1", "a"}}),
  };
  for (const auto& node : cases) {
    QuizQuestion question;
    EXPECT_FALSE(question.Init(node)) << node.Path();
  }
}

// Reversing moves the right answer from index 0 to index 3 while it keeps id 0, so a verdict taken
// from the position would fail here.
TEST(QuizQuestionTest, Verdict_FollowsTheAnswerIdAfterTheScreenReordered) {
  QuizQuestion question;
  ASSERT_TRUE(question.Init(QuestionNode("1")));
  std::reverse(question.QuizAnswers.begin(), question.QuizAnswers.end());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(question.IsAnswerCorrect(question.QuizAnswers[i]));
    // The call without an argument repeats the verdict on the answer passed last, so it depends on
    // the call just before it.
    EXPECT_FALSE(question.IsAnswerCorrect());
  }
  EXPECT_TRUE(question.IsAnswerCorrect(question.QuizAnswers[3]));
  EXPECT_TRUE(question.IsAnswerCorrect());
  EXPECT_EQ(question.QuizAnswers[3].AnswerText, "right");
}

class QuizDataTest : public testing_support::EngineTest {
 protected:
  // Fills a store in the order given, one category and id per question. Ids may repeat between
  // categories, which the lookup test needs.
  QuizData Store(std::initializer_list<std::pair<const char*, const char*>> questions) {
    QuizData data;
    for (const auto& [category, id] : questions) data.AddQuizQuestion(QuestionNode(id), category);
    return data;
  }
};

// Node "1" has no answers and is dropped without leaving a gap, so the question with id 2 moves up
// to index 1.
TEST_F(QuizDataTest, InitQuestions_AppendsEveryChildAndSkipsUnreadableOnes) {
  JsonValue node = JsonValue::object();
  node["0"] = QuestionNode("0").Value();
  node["1"] = JsonValue{{"question", "only a question"}};
  node["2"] = QuestionNode("2").Value();
  QuizData data;
  data.InitQuestions(DataSnapshot("en/questions/history", node), "history");
  ASSERT_EQ(data.GetTotalQuestionCount(), 2);
  EXPECT_EQ(data.QuizQuestions[0]->QuestionId, 0);
  EXPECT_EQ(data.QuizQuestions[1]->QuestionId, 2);
  EXPECT_EQ(data.QuizQuestions[1]->CategoryId, "history");
  // Without a catalogue the title is the category id.
  EXPECT_EQ(data.QuizQuestions[1]->TitleLocalized, "history");
}

// Id 3 exists in both a and b. Without a category the earlier entry at index 0 wins; with category
// b the lookup must pass over it and return index 1.
TEST_F(QuizDataTest, GetQuestionById_TakesTheFirstOrNoneAndTellsCategoriesApart) {
  QuizData data = Store({{"a", "3"}, {"b", "3"}, {"b", "4"}});
  EXPECT_EQ(data.GetQuestionById(3), data.QuizQuestions[0]);
  EXPECT_EQ(data.GetQuestionById(9), nullptr);
  EXPECT_EQ(data.GetQuestionById("b", 3), data.QuizQuestions[1]);
  EXPECT_EQ(data.GetQuestionById("c", 3), nullptr);
}

TEST_F(QuizDataTest, Shuffle_KeepsEveryQuestionAndLeavesTinyStoresAlone) {
  QuizData empty;
  empty.ShuffleQuizQuestions();
  EXPECT_EQ(empty.GetTotalQuestionCount(), 0);
  QuizData one = Store({{"a", "1"}});
  one.ShuffleQuizQuestions();
  EXPECT_EQ(one.QuizQuestions[0]->QuestionId, 1);

  QuizData many = Store({{"a", "0"}, {"a", "1"}, {"a", "2"}, {"a", "3"}, {"a", "4"}, {"a", "5"}});
  many.ShuffleQuizQuestions();
  std::set<int> ids;
  for (const auto& q : many.QuizQuestions) ids.insert(q->QuestionId);
  // Only the set of ids is compared. A shuffle may by chance return the old order, so a check on
  // the order could fail at random.
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// Asking for 5 out of 3 gives all 3. Comparing the pointers shows that no question is picked
// twice.
TEST_F(QuizDataTest, RandomList_GivesDistinctQuestionsUpToTheStoreSize) {
  QuizData data = Store({{"a", "0"}, {"a", "1"}, {"a", "2"}});
  const auto picked = data.GetRandomListOfQuizQuestions(5);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(std::set<QuizQuestionPtr>(picked.begin(), picked.end()).size(), 3u);
  EXPECT_EQ(data.GetRandomListOfQuizQuestions(2).size(), 2u);
  // Picking leaves the store as it was: after two picks it still holds all three questions.
  EXPECT_EQ(data.GetTotalQuestionCount(), 3);
}

// Checks only that some text comes back; its format is not fixed here.
TEST(QuizResultTest, PlayTimeText_IsTheCountdownTextOfThePlayTime) {
  QuizResult result;
  result.PlayTime = platform::TimeSpan(0, 1, 5);
  EXPECT_FALSE(result.GetPlayTimeAsString().empty());
}

}  // namespace
