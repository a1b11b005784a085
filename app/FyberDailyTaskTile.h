// The partner daily task's tile for the daily-task list: the day's app offer, its bonus and its
// status, a button that opens the offer dialog. The list switches the returned object on and off.
#pragma once

namespace engine {
class GameObject;
}

namespace app {

engine::GameObject& BuildFyberDailyTaskTile(engine::GameObject& list);

}  // namespace app
