// The quiz round's controller. For now it keeps what the save game needs: the finish dates of the
// two daily special quizzes, saved as "LastPlayed".
#pragma once

#include "engine/Component.h"
#include "platform/DateTime.h"

namespace com::ondrel::Velmora::Quiz {

class QuizController : public engine::Component {
 public:
  static QuizController* Instance;

  static constexpr const char* LastPlayedKey = "LastPlayed";

  // UTC dates on the app clock of the last finished special quizzes; unset = NullDateTime.
  platform::DateTime lastPlayedQuizOfTheDayUTC;
  platform::DateTime lastPlayedCategoryOfTheDayUTC;

  // {"LastPlayedQuizOfTheDayUTC", "LastPlayedCategoryOfTheDayUTC"} as Unix seconds; no flush.
  void SaveValues();
  // Both dates become unset, then each stored value that is not -1 is taken.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Quiz
