// The stand-in's task progress and season: finished quizzes and task videos move the daily and
// monthly tasks, a completed task books one "daily_task" transaction, the one season runs in
// the current month of the tuning file, and taking part holds for that month only.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Plays quizzes and reports videos, then checks the tasks in the activities feed and the payments
// in the offer list. SetUp writes rules with small counts, so that a few calls complete a task,
// and a test that needs other rules or a season writes those files before it starts the server.
// Finish and WatchVideo make progress, while Task and TaskTransactions read it back. Reading the
// offer list has an effect of its own: a transaction handed out once does not come again.
class TasksAndSeasonTest : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    WriteShared("devserver/rules.json", R"({"DailyQuizTaskCount": 2, "MonthlyQuizTaskCount": 3,
      "MonthlyQuizTaskCoins": 500, "MonthlyVideoTaskCount": 2, "MonthlyVideoTaskCoins": 200,
      "DailyVideoTaskEnergy": 1})");
  }

  Reply Finish(const Player& player, const std::string& category) {
    return Api("POST", "quiz/finishes", player,
               "category=" + category + "&correct_question_count=1&total_question_count=3&quiz_type=Category");
  }
  // A rewarded video of that purpose, reported by the app and then by the partner.
  void WatchVideo(const Player& player, const std::string& purpose) {
    // Counting up first gives t1, t2 and so on, so every video in a test has its own transaction
    // id.
    const std::string id = "t" + std::to_string(++videos_);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(Api("POST", "fybers/" + std::to_string(player.Id) + "/videos", player,
                  "transaction_id=" + id + "&video_type=" + purpose)
                  .Code,
              200);
    // The partner's report repeats the transaction id and names the player by id instead of
    // sending the player's key.
    ASSERT_EQ(Send("POST", "/partner/fyber/videos", "user_id=" + std::to_string(player.Id) + "&_trans_id_=" + id).Code,
              200);
  }
  // One category quiz spends one energy point.
  void SpendEnergy(const Player& player) { ASSERT_EQ(Finish(player, "cars").Code, 200); }
  json Task(const Player& player, const char* list, const std::string& type) {
    // The reply is kept in a variable because the loop walks through data inside it, which has to
    // stay alive until the loop ends.
    const Reply reply = Api("GET", "activities", player);
    for (const auto& task : reply.Json["data"][list])
      if (task["type"] == type) return task;
    // A null value stands for a task that is not in the list.
    return json();
  }
  std::vector<json> TaskTransactions(const Player& player) {
    std::vector<json> out;
    const Reply reply = Api("GET", "offer/list", player);
    for (const auto& t : reply.Json["data"]["transactions"])
      if (t["type"] == "daily_task") out.push_back(t);
    return out;
  }

  int videos_ = 0;
};

TEST_F(TasksAndSeasonTest, FinishedQuizzesMoveTheQuizTasksAndTheMonthlyOnePaysOnceAsATransaction) {
  StartServer();
  Player player = Register();
  Finish(player, "animals");
  EXPECT_EQ(Task(player, "monthly_tasks", "monthly_quiz")["completed"], 1);
  Finish(player, "cars");
  // Two of the three quizzes are done, so nothing may be booked yet.
  EXPECT_TRUE(TaskTransactions(player).empty());
  Reply third = Finish(player, "cars");
  // The starting 200, three rounds with one right answer at 10 coins each, and the 500 of the
  // monthly task: 730.
  EXPECT_EQ(third.Json["data"]["user"]["coins"], 200 + 3 * 10 + 500);
  const json monthly = Task(player, "monthly_tasks", "monthly_quiz");
  EXPECT_EQ(monthly["completed"], 3);
  EXPECT_EQ(monthly["done"], true);
  // The season is written as year and month, here November 2023.
  EXPECT_EQ(monthly["season"], "202311");
  const auto paid = TaskTransactions(player);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["sub_type"], "quiz");
  EXPECT_EQ(paid[0]["amount"], 500);
  EXPECT_EQ(paid[0]["currency"], "coins");

  Finish(player, "cars");
  // The payment was already handed out by the previous read, so an entry here would be a second
  // booking.
  EXPECT_TRUE(TaskTransactions(player).empty()) << "paid once";
  EXPECT_FALSE(Task(player, "monthly_tasks", "monthly_quiz").contains("category"));
  // A new month starts the count again.
  AdvanceClock(20 * 86400);
  EXPECT_EQ(Task(player, "monthly_tasks", "monthly_quiz")["completed"], 0);
}

TEST_F(TasksAndSeasonTest, WithASeasonTheMonthlyQuizTaskIsToPlayItsCategory) {
  WriteShared("devserver/season.json", R"({"Name": "Stand-in", "QuizCategoryId": "cars"})");
  StartServer();
  Player player = Register();
  Finish(player, "animals");
  Finish(player, "cars");
  const json monthly = Task(player, "monthly_tasks", "monthly_quiz");
  EXPECT_EQ(monthly["category"], "cars");
  // Two quizzes were finished, but only the one in cars counts towards the task.
  EXPECT_EQ(monthly["completed"], 1);
}

TEST_F(TasksAndSeasonTest, TaskVideosCompleteTheDailyAndTheMonthlyVideoTask) {
  StartServer();
  Player player = Register();
  const int energyBefore = User(player)["energy"].get<int>();
  // Takes one point off, so that the first video brings the energy back to exactly the value noted
  // above.
  SpendEnergy(player);
  WatchVideo(player, "EnergyDailyTask");
  EXPECT_EQ(Task(player, "daily_tasks", "energy")["done"], true);
  // Each energy video pays the task's "+1 energy", the video of the task as any later one.
  EXPECT_EQ(User(player)["energy"], energyBefore);
  // This read also takes the first video's transaction off the list, so the one checked further
  // down belongs to the second video.
  EXPECT_TRUE(TaskTransactions(player).empty()) << "the task books nothing on top";
  WatchVideo(player, "EnergyDailyTask");
  // The second video lifts the energy above the starting value, so this reward is not held to it.
  EXPECT_EQ(User(player)["energy"], energyBefore + 1);
  const Reply offers = Api("GET", "offer/list", player);
  // Stops the test here if the list is empty, because back() must not be called on an empty array.
  ASSERT_FALSE(offers.Json["data"]["transactions"].empty());
  EXPECT_EQ(offers.Json["data"]["transactions"].back()["type"], "fyber_video_energy_daily");
  EXPECT_EQ(offers.Json["data"]["transactions"].back()["amount"], 1);
  EXPECT_EQ(offers.Json["data"]["transactions"].back()["currency"], "energy");

  WatchVideo(player, "VideoMonthly");
  EXPECT_EQ(Task(player, "monthly_tasks", "monthly_video")["completed"], 1);
  // A plain ad video between the two monthly ones. The second VideoMonthly reaches the count of 2
  // and brings the 200 coins.
  WatchVideo(player, "VideoAd");
  WatchVideo(player, "VideoMonthly");
  const auto paid = TaskTransactions(player);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["sub_type"], "video");
  EXPECT_EQ(paid[0]["amount"], 200);
  // The next day the daily task is open again.
  AdvanceClock(86400);
  EXPECT_EQ(Task(player, "daily_tasks", "energy")["done"], false);
}

TEST_F(TasksAndSeasonTest, AMonthlyTaskWithACountOfZeroIsNotSet) {
  // Replaces the rules from SetUp. With a count of 0 the video task is left out of the feed
  // altogether instead of showing as done.
  WriteShared("devserver/rules.json", R"({"MonthlyQuizTaskCount": 1, "MonthlyVideoTaskCount": 0})");
  StartServer();
  Player player = Register();
  const json monthly = Api("GET", "activities", player).Json["data"]["monthly_tasks"];
  ASSERT_EQ(monthly.size(), 1u);
  EXPECT_EQ(monthly[0]["type"], "monthly_quiz");
  // The video itself is still accepted, but there is no monthly task for it to complete.
  WatchVideo(player, "VideoMonthly");
  EXPECT_TRUE(TaskTransactions(player).empty());
}

TEST_F(TasksAndSeasonTest, TheSeasonRunsInTheServersMonthAndTakingPartHoldsForThatMonth) {
  WriteShared("balancing.json", R"({"SeasonChallenges": [{"Name": "authored", "MonthNumber": 3}]})");
  WriteShared("devserver/season.json", R"({"Name": "Stand-in", "QuizCategoryId": "animals"})");
  StartServer();
  auto seasons = [this] {
    const json answer = Send("GET", "/storage/velmora/cp/balancing.json").Json;
    std::string text = answer["data"].get<std::string>();
    // The tuning text arrives with apostrophes in place of double quotes, and they have to be
    // turned back before it parses.
    std::replace(text.begin(), text.end(), '\'', '"');
    // The lambda returns a copy of the list, so the result outlives the parsed object it came
    // from.
    return json::parse(text)["SeasonChallenges"];
  };
  json list = seasons();
  // The server's season is put in front of the authored one, which stays in the list.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["Name"], "Stand-in");
  // The season file names no month. The server adds it from its own clock.
  EXPECT_EQ(list[0]["MonthNumber"], 11);
  EXPECT_EQ(list[0]["StartDayNumber"], 1);
  EXPECT_EQ(list[0]["EndDayNumber"], -1);
  EXPECT_EQ(list[1]["Name"], "authored");
  EXPECT_EQ(Send("GET", "/storage/velmora/cp/other.json").Json["data"], "{}") << "only the tuning file";

  Player player = Register();
  EXPECT_EQ(Api("GET", "activities", player).Json["data"]["participating_monthly_challenge"], false);
  // An empty address does not enrol the player, and the answer says so in its success field.
  EXPECT_EQ(Api("POST", "seasons/challenges/participates", player, "email=").Json["data"]["success"], false);
  Reply join = Api("POST", "seasons/challenges/participates", player, "email=me%40example.org");
  EXPECT_EQ(join.Json["data"]["success"], true);
  EXPECT_EQ(Api("GET", "activities", player).Json["data"]["participating_monthly_challenge"], true);

  AdvanceClock(20 * 86400);  // December
  // No file was changed and the server was not restarted, so the month is worked out anew for the
  // request.
  EXPECT_EQ(seasons()[0]["MonthNumber"], 12);
  // The player joined for November, and that does not carry over into the new month.
  EXPECT_EQ(Api("GET", "activities", player).Json["data"]["participating_monthly_challenge"], false);
}

}  // namespace
}  // namespace devserver_test
