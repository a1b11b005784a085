// Quiz finishes and aborts: the coin reward, energy spent and regenerated on the server's
// clock, the daily quiz task and the per-category progress of the activities feed.
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Reports finished and aborted quizzes and checks the coins, energy and task progress the server
// books for them. The tests send their rounds through Finish, except the one that posts malformed
// forms directly. Time moves only through AdvanceClock, so energy periods, the wait after an abort
// and the change of day can be checked to the second. A new player starts with 200 coins and 10
// energy, and the expected totals build on that.
class QuizResultTest : public DevServerFixture {
 protected:
  Reply Finish(const Player& player, const std::string& category, int correct, int total,
               const std::string& type = "Category", bool quit = false) {
    // An abort sends the same form as a finish and differs only in the path.
    return Api("POST", quit ? "quiz/finishes/aborts" : "quiz/finishes", player,
               "category=" + category + "&correct_question_count=" + std::to_string(correct) +
                   "&total_question_count=" + std::to_string(total) + "&quiz_type=" + type);
  }
};

TEST_F(QuizResultTest, Finish_BooksCoinsPerRightAnswerAndSpendsOneEnergy) {
  StartServer();
  Player player = Register();
  Reply reply = Finish(player, "cars", 7, 10);
  ASSERT_EQ(reply.Code, 200);
  const json& data = reply.Json["data"];
  EXPECT_EQ(data["type"], "rewarded");
  // Each right answer pays 10 coins, so 7 of 10 give 70 and the balance becomes 200 + 70 = 270.
  EXPECT_EQ(data["coins_added"], 70);
  EXPECT_EQ(data["quiz_type"], "Category");
  // The player was at full energy, so this spend starts the regeneration period at the current
  // server time.
  EXPECT_EQ(data["energy_generation_started"], kStartTime);
  EXPECT_EQ(data["energy_generation_duration"], 600);
  EXPECT_EQ(data["user"]["coins"], 270);
  EXPECT_EQ(data["user"]["energy"], 9);
}

TEST_F(QuizResultTest, Finish_WithoutEnergyEarnsNothing) {
  StartServer();
  Player player = Register();
  // Ten rounds without a right answer use up all 10 energy points and leave the coins at 200. The
  // clock stands still meanwhile, so nothing regenerates.
  for (int i = 0; i < 10; ++i) Finish(player, "cars", 0, 10);
  Reply reply = Finish(player, "cars", 10, 10);
  const json& data = reply.Json["data"];
  // The type field is left out when nothing was earned, so its absence is checked as well as the
  // zero coins.
  EXPECT_FALSE(data.contains("type"));
  EXPECT_EQ(data["coins_added"], 0);
  EXPECT_EQ(data["user"]["energy"], 0);
  EXPECT_EQ(data["user"]["coins"], 200);
}

TEST_F(QuizResultTest, Energy_RegeneratesOnePointPerPeriodUpToTheCap) {
  StartServer();
  Player player = Register();
  for (int i = 0; i < 3; ++i) Finish(player, "cars", 0, 10);
  EXPECT_EQ(User(player)["energy"], 7);
  // One second short of the 600 second period no point is added. The next second completes it and
  // takes the energy from 7 to 8.
  AdvanceClock(599);
  EXPECT_EQ(User(player)["energy"], 7);
  AdvanceClock(1);
  EXPECT_EQ(User(player)["energy"], 8);
  // The period running at the next spend keeps its start.
  Reply spend = Finish(player, "cars", 0, 10);
  // The first period ended at kStartTime + 600 and the second began there, which is the start
  // reported now.
  EXPECT_EQ(spend.Json["data"]["energy_generation_started"], kStartTime + 600);
  // Ten periods on top of the 7 points left would make 17, but the energy stops at 10.
  AdvanceClock(600 * 10);
  EXPECT_EQ(User(player)["energy"], 10);
  // At the cap nothing regenerates, so the next spend starts a fresh period.
  Reply fresh = Finish(player, "cars", 0, 10);
  // The clock has moved 600 + 6000 = 6600 seconds in total, which is 600 * 11.
  EXPECT_EQ(fresh.Json["data"]["energy_generation_started"], kStartTime + 600 * 11);
}

TEST_F(QuizResultTest, SpecialQuiz_PaysTheFactorAndCostsNoEnergy) {
  StartServer();
  Player player = Register();
  for (const char* type : {"QuizOfTheDay", "CategoryOfTheDay"}) {
    Reply reply = Finish(player, "cars", 5, 10, type);
    EXPECT_EQ(reply.Json["data"]["type"], "rewarded") << type;
    // Five right answers at 10 coins make 50, and the factor of 2 for a special quiz turns that
    // into 100.
    EXPECT_EQ(reply.Json["data"]["coins_added"], 100) << type;
    EXPECT_EQ(reply.Json["data"]["quiz_type"], type);
    EXPECT_EQ(reply.Json["data"]["user"]["energy"], 10) << type;
  }
}

TEST_F(QuizResultTest, SpecialQuiz_PaysOncePerDay) {
  StartServer();
  Player player = Register();
  for (const char* type : {"QuizOfTheDay", "CategoryOfTheDay"}) {
    // Each special type has its own daily payment: the category quiz still pays 100 although the
    // quiz of the day was already paid to the same player.
    EXPECT_EQ(Finish(player, "cars", 5, 10, type).Json["data"]["coins_added"], 100) << type;
    EXPECT_EQ(Finish(player, "cars", 5, 10, type).Json["data"]["coins_added"], 0) << type << " again that day";
  }
  AdvanceClock(24 * 3600);
  EXPECT_EQ(Finish(player, "cars", 5, 10, "QuizOfTheDay").Json["data"]["coins_added"], 100) << "the next day";
}

TEST_F(QuizResultTest, Abort_CostsTheEnergyPointAndPaysNothing) {
  StartServer();
  Player player = Register();
  Reply reply = Finish(player, "cars", 2, 3, "Category", true);
  ASSERT_EQ(reply.Code, 200);
  EXPECT_FALSE(reply.Json["data"].contains("type"));
  // The two right answers would have paid 20 coins in a finished round.
  EXPECT_EQ(reply.Json["data"]["coins_added"], 0);
  EXPECT_EQ(reply.Json["data"]["user"]["energy"], 9);
  EXPECT_EQ(reply.Json["data"]["user"]["coins"], 200);
}

// Rounds carry no id: a finish of an aborted round's category and quiz type that comes sooner
// than a new round of its questions could be played (3 s of countdown and 2 s per question)
// is that round's own and books nothing; any other finish counts as usual.
TEST_F(QuizResultTest, FinishOfAnAbortedRound_IsRefusedAndBooksNothing) {
  struct Case {
    const char* name;
    const char* category;
    const char* type;
    int total;
    int secondsAfterAbort;
    bool refused;
  };
  // The wait is 3 + 2 * total seconds. Three questions need 9 seconds, so 8 is refused and 9
  // accepted; ten questions need 23, so 22 is still too soon. The total used is that of the
  // finish, not the 2 questions of the abort.
  const Case cases[] = {
      {"TheAbortedRoundAtOnce", "cars", "Category", 3, 0, true},
      {"TheAbortedRoundSoonAfter", "cars", "Category", 3, 8, true},
      {"ANewRoundOfThreeQuestions", "cars", "Category", 3, 9, false},
      {"ALongerRoundNeedsLonger", "cars", "Category", 10, 22, true},
      {"AnotherCategory", "birds", "Category", 3, 0, false},
      {"AnotherQuizType", "cars", "CategoryOfTheDay", 3, 0, false},
      {"TheAbortedQuizOfTheDay", "cars", "QuizOfTheDay", 10, 1, true},
  };
  StartServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each case keeps an earlier abort from affecting the next one, as the server
    // and its clock carry on through the loop.
    Player player = Register();
    // The aborted round: the category of its case, with the type of its case for the last one.
    const std::string abortedType = std::string(c.type) == "QuizOfTheDay" ? "QuizOfTheDay" : "Category";
    ASSERT_EQ(Finish(player, "cars", 1, 2, abortedType, true).Code, 200);
    // Taken after the abort has spent its energy point, so any later difference comes from the
    // finish. The longest wait is 22 seconds, far below the 600 of an energy period, so
    // regeneration cannot disturb the comparison.
    const json before = User(player);
    AdvanceClock(c.secondsAfterAbort);
    Reply reply = Finish(player, c.category, 2, c.total, c.type);
    if (!c.refused) {
      ASSERT_EQ(reply.Code, 200);
      EXPECT_GT(reply.Json["data"]["coins_added"], 0);
      continue;
    }
    EXPECT_EQ(reply.Code, 409);
    EXPECT_EQ(reply.Json["status"], 9999);
    const json after = User(player);
    EXPECT_EQ(after["coins"], before["coins"]) << "no reward";
    EXPECT_EQ(after["energy"], before["energy"]) << "no energy spent";
    const json activities = Api("GET", "activities", player).Json["data"];
    // The abort reported 1 right answer of 2 questions. The progress counts questions played, not
    // right answers, hence 2.
    EXPECT_EQ(activities["category_info"], (json::array({{{"category", "cars"}, {"current_value", 2}, {"target", 30}}})))
        << "only the abort's questions count";
  }
}

TEST_F(QuizResultTest, Finish_WithAnUnusableFormIsRefused) {
  StartServer();
  Player player = Register();
  // In order: no category, more right answers than questions, a count that is no number, a
  // negative count, a missing count, and a quiz type in the wrong letter case.
  const char* forms[] = {
      "correct_question_count=1&total_question_count=2",
      "category=cars&correct_question_count=3&total_question_count=2",
      "category=cars&correct_question_count=x&total_question_count=2",
      "category=cars&correct_question_count=-1&total_question_count=2",
      "category=cars&total_question_count=2",
      "category=cars&correct_question_count=1&total_question_count=2&quiz_type=category",
  };
  for (const char* form : forms) {
    EXPECT_EQ(Api("POST", "quiz/finishes", player, form).Code, 400) << form;
  }
  // A refused form must not spend energy either.
  EXPECT_EQ(User(player)["energy"], 10);
}

TEST_F(QuizResultTest, DailyQuizTask_PaysOnceAndTheFeedShowsTheProgress) {
  StartServer();
  Player player = Register();
  Reply before = Api("GET", "activities", player);
  ASSERT_EQ(before.Code, 200);
  const json& tasks = before.Json["data"]["daily_tasks"];
  ASSERT_TRUE(tasks.is_array());
  // Stays null if the list has no quiz task, in which case the category check below fails.
  json quizTask;
  for (const auto& task : tasks) {
    if (task["type"] == "quiz") quizTask = task;
  }
  // The only free category of the content.
  ASSERT_EQ(quizTask["category"], "animals");
  EXPECT_EQ(quizTask["done"], false);

  // The tutorial round pays its 30 coins but does not touch the daily task, which asks for
  // animals.
  Finish(player, "tutorial", 3, 3);
  EXPECT_EQ(Finish(player, "animals", 4, 10).Json["data"]["daily_task_coins"], 50);
  Reply second = Finish(player, "animals", 4, 10);
  EXPECT_EQ(second.Json["data"]["daily_task_coins"], 0);
  // The start balance, the tutorial's 3 right answers, the first animals round with its 50 coin
  // task reward, and the second round without it: 360.
  EXPECT_EQ(second.Json["data"]["user"]["coins"], 200 + 30 + 40 + 50 + 40);

  const json after = Api("GET", "activities", player).Json["data"];
  for (const auto& task : after["daily_tasks"]) {
    if (task["type"] == "quiz") {
      EXPECT_EQ(task["done"], true);
    }
  }
  // Two animals rounds of 10 questions make 20. The tutorial's 3 questions do not appear in the
  // feed.
  EXPECT_EQ(after["category_info"],
            (json::array({{{"category", "animals"}, {"current_value", 20}, {"target", 30}}})));
  // Integer division drops the part of the day already passed, so adding one day and multiplying
  // back gives the next UTC midnight.
  EXPECT_EQ(after["cooldown_reset"], (kStartTime / 86400 + 1) * 86400);

  // A new UTC day starts a fresh task and fresh progress.
  AdvanceClock(86400);
  const json nextDay = Api("GET", "activities", player).Json["data"];
  EXPECT_TRUE(nextDay["category_info"].empty());
}

}  // namespace
}  // namespace devserver_test
