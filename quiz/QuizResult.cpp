/*
 * Formats the round's stored play time through the shared timer helper, changing nothing.
 */
#include "quiz/QuizResult.h"

#include "core/Helpers.h"

namespace com::ondrel::Velmora::Quiz {

std::string QuizResult::GetPlayTimeAsString() const {
  return Scripts::Helpers::GetTimerString(PlayTime, true);
}

}  // namespace com::ondrel::Velmora::Quiz
