// The daily reward's claim dates: the start of the server's UTC day of the last claim and the same
// instant on the device's clock, kept with the save game as "DailyRewardSave".
#pragma once

#include "engine/Component.h"
#include "platform/DateTime.h"

namespace com::ondrel::Velmora::Scripts {

class DailyRewardController : public engine::Component {
 public:
  static DailyRewardController* Instance;

  static constexpr const char* SaveKey = "DailyRewardSave";

  platform::DateTime LastDailyRewardUtc;
  platform::DateTime LastDailyRewardLocalTime;

  // {"LastDailyRewardUtc", "LastDailyRewardLocalTime"} as Unix seconds; no flush.
  void SaveValues();
  // Takes each date unless it is stored as -1.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
