// The quiz screen's two score counters, the player against a simulated opponent: the player
// scores with each right answer; after every answer the opponent scores at random, more likely
// the further the player leads, so that rounds stay close. Nothing of it reaches the round's
// result or the server.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace platform {
class Random;
}

namespace ScriptableObjects::Variables {
class IntVariable;
}

namespace com::ondrel::Velmora::Tutorial {
class UserExperienceData;
}

namespace com::ondrel::Velmora::Quiz {

class SetScores : public engine::Component {
 public:
  // How long after an answer's verdict the scores change, in seconds.
  static constexpr double ScoreDelaySeconds = 2.0;

  ::ScriptableObjects::Variables::IntVariable* myScore = nullptr;
  ::ScriptableObjects::Variables::IntVariable* otherScore = nullptr;
  Tutorial::UserExperienceData* currentUserExperience = nullptr;
  // The opponent's draws; a fresh clock-seeded source unless a seeded one is given.
  std::shared_ptr<platform::Random> random;

  SetScores();

  // The range of the opponent's draw for the present scores; the opponent scores on a 0.
  int GetChance() const;
  // The chance for a lead of `difference` (player minus opponent), without the first-time bonus.
  static int ChanceForDifference(int difference);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine RightAnswer();
  engine::Routine WrongAnswer();
  void MaybeOpponentScores();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
