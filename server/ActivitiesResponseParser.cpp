/*
 * Turns the text of an activities answer into the common response struct. UserResponseParser runs
 * first and supplies the struct with its JSON tree; the rest reads that tree and fills
 * ActivitiesResponseData in the same struct. A list that is missing or is no array stays absent,
 * whereas an empty array gives a list that is present and empty. List elements that are not
 * objects are logged and left out without costing the others.
 */
#include "server/ActivitiesResponseParser.h"

#include "core/Helpers.h"
#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::JsonValue;

namespace {

constexpr const char* kTag = "ActivitiesResponseParser";

// The array under key, or nullptr (with a log line when the key holds something else).
const JsonValue* FindArray(const JsonValue& data, std::string_view key) {
  const JsonValue* value = ResponseFieldReader::Find(data, key);
  if (!value) return nullptr;
  if (value->is_array()) return value;
  ResponseFieldReader::LogUnexpected(kTag, key, "an array", *value);
  return nullptr;
}

std::optional<std::vector<Offerwall::DailyTaskPtr>> ReadTasks(const JsonValue& data,
                                                              std::string_view key) {
  const JsonValue* entries = FindArray(data, key);
  if (!entries) return std::nullopt;
  std::vector<Offerwall::DailyTaskPtr> tasks;
  // With an object, the number 5 and another object in the array, two tasks come back, in the
  // order of the answer.
  for (const JsonValue& entry : *entries) {
    if (!entry.is_object()) {
      ResponseFieldReader::LogUnexpected(kTag, key, "an object element", entry);
      continue;
    }
    tasks.push_back(Offerwall::DailyTask::Parse(entry));
  }
  return tasks;
}

}  // namespace

BaseResponseDataStruct ActivitiesResponseParser::ParseServerResponse(
    std::string_view responseText) {
  BaseResponseDataStruct response = UserResponseParser::ParseServerResponse(responseText);
  // This reference and the next one point into response, so its JsonData must not be replaced
  // before the last read below.
  const JsonValue& data = response.JsonData;
  ActivitiesResponseDataStruct& activities = response.ActivitiesResponseData;

  if (const JsonValue* entries = FindArray(data, "category_info")) {
    std::vector<QuizCategory::CategoryInfo> infos;
    for (const JsonValue& entry : *entries) {
      if (entry.is_object())
        infos.push_back(QuizCategory::CategoryInfo::Parse(entry));
      else
        ResponseFieldReader::LogUnexpected(kTag, "category_info", "an object element", entry);
    }
    activities.CategoriesInCooldown = std::move(infos);
  }
  // The 0 is never taken for a time: the date is assigned only when the read succeeds, and
  // otherwise keeps its unset value.
  int64_t cooldownReset = 0;
  if (ResponseFieldReader::ReadInt64(data, "cooldown_reset", cooldownReset, kTag))
    activities.CooldownReset = Helpers::TimeFromUnixTimestamp(cooldownReset);
  activities.DailyTasks = ReadTasks(data, "daily_tasks");
  activities.MonthlyTasks = ReadTasks(data, "monthly_tasks");
  ResponseFieldReader::ReadBool(data, "participating_monthly_challenge",
                                activities.IsParticipatingInMonthlyChallenge, kTag);
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
