#include "offers/FyberDailyTask.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

platform::DateTime FyberDailyTask::GetStartDateTime() const {
  return Helpers::TimeFromUnixTimestamp(StartDateTimeUnixStamp);
}

bool FyberDailyTask::IsOutdated() const {
  return Helpers::IsAtLeastOneDayLater(GetStartDateTime(), TimeController::CurrentServerUTCTime());
}

platform::JsonValue FyberDailyTask::ToJson() const {
  platform::JsonValue json = platform::JsonValue::object();
  json["StartDateTimeUnixStamp"] = StartDateTimeUnixStamp;
  json["State"] = static_cast<int>(State);
  json["AppOfTheDayData"] =
      platform::ToJson(AppOfTheDayData ? *AppOfTheDayData : Offerwall::AppOfTheDayData{});
  return json;
}

std::shared_ptr<FyberDailyTask> FyberDailyTask::FromJson(const platform::JsonValue& json) {
  auto task = std::make_shared<FyberDailyTask>();
  task->StartDateTimeUnixStamp = platform::Json::GetInt64(json, "StartDateTimeUnixStamp", 0);
  task->State = static_cast<FyberDailyTaskState>(
      platform::Json::GetInt(json, "State", static_cast<int>(task->State)));
  auto offer = std::make_shared<Offerwall::AppOfTheDayData>();
  if (const auto* offerJson = platform::Json::Find(json, "AppOfTheDayData");
      offerJson && offerJson->is_object()) {
    platform::FromJson(*offerJson, *offer).LogDropped("FyberDailyTask");
  }
  task->AppOfTheDayData = std::move(offer);
  return task;
}

}  // namespace com::ondrel::Velmora::Scripts
