// The earn-coins screen's widgets of the two one-off tasks: each shows its coin reward while its
// task is open and opens the task's dialog on a tap; an accepted report of its task hides it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/RequestType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIOneOffTaskWidget : public engine::Component {
 public:
  engine::Text* rewardText = nullptr;
  // Found on the widget's object when not wired.
  engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual bool IsTaskEnabled() const = 0;
  virtual int RewardValue() const = 0;
  virtual CustomEnum::RequestType TaskRequestType() const = 0;
  virtual void OpenDialog() = 0;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
