// The activities block of a backend answer: today's daily tasks, the monthly tasks, whether the
// player takes part in the monthly challenge, and each category's daily progress with the time
// the cooldowns end. A list whose key the answer lacks stays absent.
#pragma once

#include <optional>
#include <vector>

#include "offers/DailyTask.h"
#include "platform/DateTime.h"
#include "quiz/CategoryInfo.h"

namespace com::ondrel::Velmora::Scripts::Server {

struct ActivitiesResponseDataStruct {
  std::optional<std::vector<Offerwall::DailyTaskPtr>> DailyTasks;
  std::optional<std::vector<Offerwall::DailyTaskPtr>> MonthlyTasks;
  bool IsParticipatingInMonthlyChallenge = false;
  std::optional<std::vector<QuizCategory::CategoryInfo>> CategoriesInCooldown;
  // The unset date when the answer carries no "cooldown_reset".
  platform::DateTime CooldownReset;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
