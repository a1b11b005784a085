// The partner-offer daily task: which app-install offer it is, when it was drawn and started,
// how far it got and whether its install was reported. Kept with the save game under
// "FyberDailyTask".
#pragma once

#include <cstdint>
#include <memory>

#include "offers/AppOfTheDayData.h"
#include "platform/DateTime.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora::Scripts {

class FyberDailyTask {
 public:
  enum class FyberDailyTaskState : int {
    Unavailable = 0,
    Open = 1,
    UserStartedAppTask = 2,
    Pending = 3,
    Rewarded = 4
  };

  // Unix seconds of the moment the player started the task; 0 until then.
  int64_t StartDateTimeUnixStamp = 0;
  FyberDailyTaskState State = FyberDailyTaskState::Open;
  Offerwall::AppOfTheDayDataPtr AppOfTheDayData;
  // Unix seconds of the moment the task was drawn; 0 for a task stored without one.
  int64_t DrawDateTimeUnixStamp = 0;
  // The partner's install of this offer has been reported to the backend.
  bool IsReported = false;

  platform::DateTime GetStartDateTime() const;
  // The app clock's date is a later calendar day than the day the task belongs to: its start,
  // or its draw while it has not been started.
  bool IsOutdated() const;

  // {"StartDateTimeUnixStamp", "State", "AppOfTheDayData", "DrawDateTimeUnixStamp",
  // "IsReported"} with the offer's fields inline.
  platform::JsonValue ToJson() const;
  // A task read from its saved object; missing fields keep their built-in values.
  static std::shared_ptr<FyberDailyTask> FromJson(const platform::JsonValue& json);

  // The state's name as the status texts key it ("FyberDailyTask.State." + name); a started
  // task reads as Pending.
  static const char* StatusName(FyberDailyTaskState state);
};

using FyberDailyTaskPtr = std::shared_ptr<FyberDailyTask>;

}  // namespace com::ondrel::Velmora::Scripts
