#include "offers/UIDailyTaskEntry.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Offerwall {

engine::Event<const DailyTask&> UIDailyTaskEntry::OnDailyTaskSelected;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIDailyTaskEntry::OnDailyTaskSelected.Clear(); });
}  // namespace

void UIDailyTaskEntry::ActionOnDailyTaskEntry() {
  if (dailyTask) OnDailyTaskSelected.Raise(*dailyTask);
}

}  // namespace com::ondrel::Velmora::Offerwall
