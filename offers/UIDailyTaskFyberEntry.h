// The partner daily task's tile in the daily-task list: the day's app offer with its bonus and
// status. A tap on an open task opens the offer dialog; its call-to-action opens the offer's
// link and tells the task the player started it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "offers/AppOfTheDayData.h"
#include "offers/FyberDailyTask.h"
#include "ui/FeedbackScreenData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class UIDailyTaskFyberEntry : public engine::Component {
 public:
  // Scene references; each may be missing.
  engine::Image* appIconImage = nullptr;
  engine::Text* taskTitleText = nullptr;
  engine::GameObject* appTaskRewardGo = nullptr;
  engine::Image* appTaskRewardImage = nullptr;
  engine::Text* appTaskRewardText = nullptr;
  engine::Image* dailyTaskRewardImage = nullptr;
  engine::Text* dailyTaskRewardText = nullptr;
  engine::GameObject* statusGo = nullptr;
  engine::Image* statusImage = nullptr;
  engine::Text* statusText = nullptr;
  engine::Button* button = nullptr;

  // The icon in use: the loaded one, or the default.
  engine::SpritePtr appIcon;
  // The task the tile shows.
  Scripts::FyberDailyTaskPtr currentFyberDailyTask;

  // The player confirmed the task's offer dialog; raised after its link opened.
  static engine::Event<const AppOfTheDayDataPtr&> DailyTaskFyberOfferSelected;

  // Shows the task; hides the tile for no task or an unavailable one.
  void Init(const Scripts::FyberDailyTaskPtr& task);
  // The tile's tap: opens the offer dialog while the task is open.
  void ActionAppOfferClicked();
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data);
  void HandleOnFyberDailyTaskStateChanged(const Scripts::FyberDailyTaskPtr& task);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsOpen() const;

  engine::RoutineHandle iconLoad_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
