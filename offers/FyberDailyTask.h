// The partner-offer daily task: which app-install offer it is, when the player started it and how
// far it got. Kept with the save game under "FyberDailyTask".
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

  platform::DateTime GetStartDateTime() const;
  // The app clock's date is a later calendar day than the start's (never started counts as
  // outdated).
  bool IsOutdated() const;

  // {"StartDateTimeUnixStamp", "State", "AppOfTheDayData"} with the offer's fields inline.
  platform::JsonValue ToJson() const;
  // A task read from its saved object; missing fields keep their built-in values.
  static std::shared_ptr<FyberDailyTask> FromJson(const platform::JsonValue& json);
};

}  // namespace com::ondrel::Velmora::Scripts
