/*
 * Turns a backend task entry into a DailyTask and keeps progress and completion in step. Parsing
 * sets the target, done flag and reward first and then writes the progress through
 * SetCompletedCount, so a task can be completed, and the update event raised, while it is still
 * being built. An unknown task or reward type costs only a warning, and the task is returned all
 * the same.
 */
#include "offers/DailyTask.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Culture.h"
#include "server/ResponseFieldReader.h"

namespace com::ondrel::Velmora::Offerwall {

using Scripts::Server::ResponseFieldReader;

namespace {

constexpr const char* kTag = "DailyTask";

const bool registered = engine::Statics::Register([] { DailyTask::OnDailyTaskUpdated.Clear(); });

// The wire's task names; the daily video task is "energy", the monthly one "monthly_video".
bool TypeFromText(std::string_view text, DailyTaskType& out) {
  // Daily and monthly names share one type; the period is not lost, since Parse takes it from the
  // prefix of the text.
  static constexpr std::pair<std::string_view, DailyTaskType> kTypes[] = {
      {"invite", DailyTaskType::Invite},
      {"monthly_invite", DailyTaskType::Invite},
      {"energy", DailyTaskType::Video},
      {"monthly_video", DailyTaskType::Video},
      {"quiz", DailyTaskType::Quiz},
      {"monthly_quiz", DailyTaskType::Quiz},
      {"daily_reward", DailyTaskType::DailyReward},
  };
  // The match is exact and case-sensitive. Without one, out is left untouched, so the caller's
  // None stands.
  for (const auto& [name, type] : kTypes) {
    if (name == text) {
      out = type;
      return true;
    }
  }
  return false;
}

// An unknown reward type leaves the reward as it is and says so.
void ReadReward(const platform::JsonValue& entry, Reward& reward) {
  const std::optional<Reward> parsed = Reward::Parse(entry);
  if (!parsed) {
    std::string typeName;
    if (const platform::JsonValue* type = ResponseFieldReader::Find(entry, "type"))
      ResponseFieldReader::ToText(*type, typeName);
    engine::Log::Warning(std::string(kTag) + " | Unable to parse reward type '" + typeName + "'");
    return;
  }
  reward = *parsed;
}

}  // namespace

engine::Event<DailyTask&> DailyTask::OnDailyTaskUpdated;

std::string DailyTaskTypeName(DailyTaskType type) {
  switch (type) {
    case DailyTaskType::None:
      return "None";
    case DailyTaskType::Invite:
      return "Invite";
    case DailyTaskType::Video:
      return "Video";
    case DailyTaskType::Quiz:
      return "Quiz";
    case DailyTaskType::DailyReward:
      return "DailyReward";
  }
  // Reached by values outside the named ones: 7 cast to the enum comes back as "7".
  return std::to_string(static_cast<int>(type));
}

void DailyTask::SetCompletedCount(int value) {
  (void)registered;
  // The inner max keeps the upper bound from falling below 0, for which clamp is undefined. With a
  // target of 3, a value of 5 is stored as 3 and -1 as 0.
  completedCount_ = std::clamp(value, 0, std::max(TotalCount, 0));
  // A done task still takes the new count but raises no event, and its flag is not lowered: with a
  // target of 3, writing 1 stores 1 and leaves it done.
  if (IsDone) return;
  // Set before the event so that handlers see the completed state.
  if (completedCount_ >= TotalCount) IsDone = true;
  OnDailyTaskUpdated.Raise(*this);
}

DailyTaskPtr DailyTask::Parse(const platform::JsonValue& entry) {
  std::string typeText;
  ResponseFieldReader::ReadText(entry, "type", typeText, kTag);
  // Tested on the raw text, so the flag is right even for a monthly type the table does not know.
  const bool isMonthly = typeText.starts_with("monthly");
  DailyTaskType type = DailyTaskType::None;
  if (!TypeFromText(typeText, type)) {
    engine::Log::Warning("Unable to parse DailyTask Type '" + typeText + "'");
  }

  int completed = 0;
  int count = 0;
  bool done = false;
  std::string category;
  ResponseFieldReader::ReadInt(entry, "completed", completed, kTag);
  ResponseFieldReader::ReadInt(entry, "count", count, kTag);
  ResponseFieldReader::ReadBool(entry, "done", done, kTag);
  ResponseFieldReader::ReadText(entry, "category", category, kTag);

  // "season" is a text holding a whole number; anything else there reads as 0.
  int season = -1;
  if (const platform::JsonValue* value = ResponseFieldReader::Find(entry, "season")) {
    season = 0;
    if (value->is_string()) {
      const std::string& text = value->get_ref<const std::string&>();
      int parsed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      // The whole text must be consumed: "3" gives 3, while "3a" stops early and leaves 0. A
      // missing key keeps -1.
      if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        season = parsed;
    }
  }

  auto task = std::make_shared<DailyTask>();
  task->Type = type;
  task->TotalCount = count;
  task->IsDone = done;
  if (const platform::JsonValue* reward = ResponseFieldReader::Find(entry, "reward")) {
    if (reward->is_object())
      ReadReward(*reward, task->Reward);
    else
      ResponseFieldReader::LogUnexpected(kTag, "reward", "an object", *reward);
  }
  task->Category = category;
  // Must follow the target and the done flag. With the target still 0, a progress of 2 out of 5
  // would clamp to 0 and mark the task done; with the flag still unset, an already finished task
  // would announce itself again.
  task->SetCompletedCount(completed);
  task->Season = season;
  task->IsMonthlyTask = isMonthly;
  return task;
}

}  // namespace com::ondrel::Velmora::Offerwall
