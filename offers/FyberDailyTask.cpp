/*
 * Holds the rules and the saved form of one daily offer task: which day it counts for, and how it
 * goes to JSON and back. ToJson and FromJson must keep the same keys, since a key changed in one
 * alone makes the loaded field fall back to its default. The state is stored as its number, so the
 * enum's values are part of the save format.
 */
#include "offers/FyberDailyTask.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "offers/OfferFeedValues.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Scripts {

platform::DateTime FyberDailyTask::GetStartDateTime() const {
  return Helpers::TimeFromUnixTimestamp(StartDateTimeUnixStamp);
}

bool FyberDailyTask::IsOutdated() const {
  // A drawn task keeps its offer for the day of the draw; a started one for its start day.
  const bool started = StartDateTimeUnixStamp != 0 && State != FyberDailyTaskState::Open;
  // A draw stamp of 0 becomes the start of 1970, so an unstarted task stored without one counts as
  // outdated and is drawn anew.
  const platform::DateTime day =
      started ? GetStartDateTime() : Helpers::TimeFromUnixTimestamp(DrawDateTimeUnixStamp);
  return Helpers::IsAtLeastOneDayLater(day, TimeController::CurrentServerUTCTime());
}

platform::JsonValue FyberDailyTask::ToJson() const {
  platform::JsonValue json = platform::JsonValue::object();
  json["StartDateTimeUnixStamp"] = StartDateTimeUnixStamp;
  json["State"] = static_cast<int>(State);
  // Without an offer the fields of a default one are written, so the key holds an offer in either
  // case.
  json["AppOfTheDayData"] =
      platform::ToJson(AppOfTheDayData ? *AppOfTheDayData : Offerwall::AppOfTheDayData{});
  json["DrawDateTimeUnixStamp"] = DrawDateTimeUnixStamp;
  json["IsReported"] = IsReported;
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
    // A copy, because ids may be rewritten below and the input is const.
    platform::JsonValue fields = *offerJson;
    // An offer id stored as a number still reads, as that number's exact text.
    for (const char* key : {"OfferID", "AdvertID"}) {
      if (fields.contains(key) && fields[key].is_number())
        fields[key] = Offerwall::OfferFeedValues::OfferIdText(fields[key]);
    }
    platform::FromJson(fields, *offer).LogDropped("FyberDailyTask");
  }
  // Set even when the saved object had no offer: a loaded task has a non-null offer, possibly with
  // nothing but default values.
  task->AppOfTheDayData = std::move(offer);
  task->DrawDateTimeUnixStamp = platform::Json::GetInt64(json, "DrawDateTimeUnixStamp", 0);
  task->IsReported = platform::Json::GetBool(json, "IsReported", false);
  return task;
}

const char* FyberDailyTask::StatusName(FyberDailyTaskState state) {
  switch (state) {
    case FyberDailyTaskState::Unavailable: return "Unavailable";
    case FyberDailyTaskState::Open: return "Open";
    case FyberDailyTaskState::UserStartedAppTask:
    case FyberDailyTaskState::Pending: return "Pending";
    case FyberDailyTaskState::Rewarded: return "Rewarded";
  }
  return "Unavailable";
}

}  // namespace com::ondrel::Velmora::Scripts
