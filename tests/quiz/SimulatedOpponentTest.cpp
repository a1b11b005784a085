// The simulated opponent: its chance table by the player's lead (two more for a first-time
// player), its draws from a seeded source two seconds after each verdict, and its avatar, a bot
// picture in 0..96 that changes every period.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/IntVariable.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "quiz/IterateBotImages.h"
#include "quiz/SetScores.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"

namespace {

using namespace com::ondrel::Velmora;
using Quiz::IterateBotImages;
using Quiz::SetScores;
using Quiz::UIQuizAnswer;
using ScriptableObjects::Variables::IntVariable;
using Tutorial::UserExperienceData;

class SimulatedOpponentTest : public testing_support::EngineTest {
 protected:
  // The object stays inactive until both score variables are set, so SetScores wakes with its
  // references in place. Frames of 0.05 s are fine enough to look just before and just after the
  // two-second delay.
  SimulatedOpponentTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    Eng().SetFrameSeconds(0.05);
    auto& o = SceneRef().CreateGameObject("Versus");
    o.SetActive(false);
    scores_ = &o.AddComponent<SetScores>();
    scores_->myScore = &mine_;
    scores_->otherScore = &theirs_;
    o.SetActive(true);
  }

  // Writes the scores directly, without a verdict, so no delayed change is started.
  void SetScore(int mine, int theirs) {
    mine_.Value = mine;
    theirs_.Value = theirs;
  }
  // One answer's verdict, then the two seconds until the scores change.
  void Answer(bool right) {
    (right ? UIQuizAnswer::OnAnswerCorrect : UIQuizAnswer::OnAnswerWrong).Raise(nullptr);
    // The extra 0.05 s is one frame, which carries the clock past the moment when the scores
    // change.
    Eng().Advance(SetScores::ScoreDelaySeconds + 0.05);
  }
  // The experience is held in a shared object that outlives the fixture, so a test that turns it
  // on has to set it back.
  static void FirstTimeUser(bool on) {
    UserExperienceData::GetShared().SetCurrentUserExperience(on ? UserExperienceData::UserExperience::FirstTimeUser
                                                                : UserExperienceData::UserExperience::Default);
  }

  testing_support::TempFolder temp_;
  IntVariable mine_{"myScoreTest"};
  IntVariable theirs_{"otherScoreTest"};
  SetScores* scores_ = nullptr;
};

TEST_F(SimulatedOpponentTest, ChanceFollowsThePlayersLeadAndIsTwoHigherForAFirstTimePlayer) {
  struct Case {
    int mine, theirs, chance;
  };
  // The number is the range of the opponent's draw, and a draw of 0 scores: 4 means one time in
  // four, while 0 and 1 mean it scores for certain. A lead of four or more gives 0, and each point
  // less adds one, up to 4 at a tie. One behind gives 5 and two behind 6, but from three behind it
  // is 4 again.
  const Case cases[] = {{9, 1, 0}, {4, 0, 0}, {3, 0, 1}, {2, 0, 2}, {1, 0, 3}, {3, 3, 4},
                        {0, 1, 5}, {0, 2, 6}, {0, 3, 4}, {0, 8, 4}};
  for (bool firstTime : {false, true}) {
    FirstTimeUser(firstTime);
    for (const Case& c : cases) {
      SetScore(c.mine, c.theirs);
      EXPECT_EQ(scores_->GetChance(), c.chance + (firstTime ? 2 : 0))
          << c.mine << ":" << c.theirs << (firstTime ? " first-time" : "");
    }
  }
}

TEST_F(SimulatedOpponentTest, ScoresMoveTwoSecondsAfterTheVerdictWithTheSeededDraws) {
  struct Case {
    const char* name;
    int mine, theirs;
    bool right;
    bool firstTime;
    int drawRange;  // the range the opponent draws from, with the player's new score
  };
  // The range follows from the score after the verdict. At 1 to 3 a right answer makes it 2 to 3,
  // one behind, so the range is 5; at 2 to 1 it becomes 3 to 1, a lead of two, so the range is 2.
  // A wrong answer at 3 to 3 keeps the tie at 4, or 6 for a first-time player.
  const Case cases[] = {
      {"big lead always scores", 5, 1, true, false, 0},
      {"tie, wrong answer", 3, 3, false, false, 4},
      {"tie, wrong answer, first-time player", 3, 3, false, true, 6},
      {"two behind, right answer", 1, 3, true, false, 5},
      {"one ahead, right answer", 2, 1, true, false, 2},
  };
  for (int seed : {1, 7, 42, 1234}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      FirstTimeUser(c.firstTime);
      scores_->random = std::make_shared<platform::Random>(seed);
      // A twin generator with the same seed predicts the draw. Both are made anew for each case,
      // so the first draw of each is compared; an extra draw before it in SetScores would break
      // the match.
      platform::Random reference(seed);
      SetScore(c.mine, c.theirs);
      (c.right ? UIQuizAnswer::OnAnswerCorrect : UIQuizAnswer::OnAnswerWrong).Raise(nullptr);
      // Stops 0.1 s short of the delay, where neither score may have moved; the 0.15 s further
      // down ends 0.05 s past it.
      Eng().Advance(SetScores::ScoreDelaySeconds - 0.1);
      EXPECT_EQ(mine_.Value, c.mine);
      EXPECT_EQ(theirs_.Value, c.theirs);
      Eng().Advance(0.15);
      const bool opponentScores = reference.Next(c.drawRange) == 0;
      EXPECT_EQ(mine_.Value, c.mine + (c.right ? 1 : 0));
      EXPECT_EQ(theirs_.Value, c.theirs + (opponentScores ? 1 : 0));
    }
  }
  FirstTimeUser(false);
  // A lead of five after the right answer: the opponent always scores, 6 to 2.
  SetScore(5, 1);
  Answer(true);
  EXPECT_EQ(mine_.Value, 6);
  EXPECT_EQ(theirs_.Value, 2);
}

// A wrong answer leaves the tie in place, so each round draws from a range of 4. Over 400 rounds
// about 100 points are expected, and 61 to 139 are accepted; the fixed seed makes the count
// repeatable.
TEST_F(SimulatedOpponentTest, TieScoresAboutAQuarterOfTheTime) {
  scores_->random = std::make_shared<platform::Random>(99);
  int scored = 0;
  constexpr int kRounds = 400;
  for (int i = 0; i < kRounds; ++i) {
    SetScore(3, 3);
    Answer(false);
    // The score is put back to 3 before each round, so this adds 0 or 1.
    scored += theirs_.Value - 3;
  }
  EXPECT_GT(scored, kRounds / 4 - 40);
  EXPECT_LT(scored, kRounds / 4 + 40);
}

TEST_F(SimulatedOpponentTest, AvatarIsABotPictureNeverNumbered97AndChangesEveryPeriod) {
  // The atlas controller comes first, so the bot pictures are available when the avatar wakes and
  // picks one.
  SceneRef().CreateGameObject("Atlas").AddComponent<SpriteAtlasController>();
  auto& o = SceneRef().CreateGameObject("Avatar");
  o.SetActive(false);
  auto& bots = o.AddComponent<IterateBotImages>();
  bots.botImage = &o.AddComponent<engine::Image>();
  o.SetActive(true);
  // Waking already draws a bot; no call to ChangeImage is needed for the first picture.
  ASSERT_GE(bots.CurrentBotId(), 0);
  EXPECT_NE(bots.botImage->sprite, nullptr);
  std::set<int> seen;
  // With 97 possible pictures, 3000 draws make it practically certain that each turns up at least
  // once.
  for (int i = 0; i < 3000; ++i) {
    bots.ChangeImage();
    seen.insert(bots.CurrentBotId());
    ASSERT_GE(bots.CurrentBotId(), 0);
    ASSERT_LT(bots.CurrentBotId(), IterateBotImages::BotCount);
    ASSERT_NE(bots.botImage->sprite, nullptr) << "bot " << bots.CurrentBotId() << " has no picture";
  }
  // 97 different ids, none below 0 and the highest 96, mean that the whole range from 0 to 96 was
  // drawn.
  EXPECT_EQ(seen.size(), 97u);
  EXPECT_EQ(*seen.rbegin(), 96);

  // Every 0.75 s a new draw; with changing off it stays as set when enabled.
  bots.ChangeImage();
  EXPECT_FLOAT_EQ(bots.changeInSeconds, 0.75f);
  Eng().Advance(0.5);
  // 0.5 s of the 0.75 s have passed, so about 0.25 s remain.
  EXPECT_LT(bots.changeInSeconds, 0.3f);
  Eng().Advance(0.3);
  // After 0.8 s in all the countdown has run out and started over, leaving well over half a
  // second.
  EXPECT_GT(bots.changeInSeconds, 0.5f);
  bots.changeImage = false;
  const float left = bots.changeInSeconds;
  Eng().Advance(3.0);
  // Three seconds would be enough for several changes, but the countdown stands still while
  // changing is off.
  EXPECT_FLOAT_EQ(bots.changeInSeconds, left);
}

}  // namespace
