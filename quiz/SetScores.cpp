/*
 * Listens for answer verdicts while enabled and turns each into a delayed coroutine that changes
 * the two score variables. A right answer adds the player's point first, then both paths let the
 * opponent draw against a range computed from the current gap.
 */
#include "quiz/SetScores.h"

#include "core/IntVariable.h"
#include "platform/Random.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceData.h"

namespace com::ondrel::Velmora::Quiz {

SetScores::SetScores() : random(std::make_shared<platform::Random>()) {}

void SetScores::Awake() {
  if (!currentUserExperience) currentUserExperience = &Tutorial::UserExperienceData::GetShared();
}

void SetScores::OnEnable() {
  subscriptions_ += UIQuizAnswer::OnAnswerCorrect.Subscribe([this](UIQuizAnswer*) { StartCoroutine(RightAnswer()); });
  subscriptions_ += UIQuizAnswer::OnAnswerWrong.Subscribe([this](UIQuizAnswer*) { StartCoroutine(WrongAnswer()); });
}

void SetScores::OnDisable() { subscriptions_.Clear(); }

int SetScores::ChanceForDifference(int difference) {
  if (difference >= 4) return 0;
  if (difference <= -3) return 4;
  // 3 -> 1, 2 -> 2, 1 -> 3, 0 -> 4, -1 -> 5, -2 -> 6
  return 4 - difference;
}

// A level score gives 4, so the opponent scores one time in four, or one in six for a first-time
// user.
int SetScores::GetChance() const {
  const int difference = (myScore ? myScore->Value : 0) - (otherScore ? otherScore->Value : 0);
  int chance = ChanceForDifference(difference);
  if (currentUserExperience && currentUserExperience->IsFirstTimeUser()) chance += 2;
  return chance;
}

void SetScores::MaybeOpponentScores() {
  // An empty range draws 0, so chances 0 and 1 always score.
  if (random->Next(GetChance()) == 0 && otherScore) otherScore->ApplyChange(1);
}

engine::Routine SetScores::RightAnswer() {
  co_await engine::WaitForSeconds{ScoreDelaySeconds};
  // Added before the draw, so the fresh point counts: 2:2 becomes 3:2 and the range shrinks from 4
  // to 3.
  if (myScore) myScore->ApplyChange(1);
  MaybeOpponentScores();
}

engine::Routine SetScores::WrongAnswer() {
  co_await engine::WaitForSeconds{ScoreDelaySeconds};
  MaybeOpponentScores();
}

}  // namespace com::ondrel::Velmora::Quiz
