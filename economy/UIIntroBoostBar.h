// The intro boost screen a new player sees after the legal screen: its confirm button starts the
// tutorial quiz.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIIntroBoostBar : public engine::Component {
 public:
  engine::Button* confirmButton = nullptr;

  void AcceptConditions();
  void Reset();
  void SetConfirmButtonAvailable(bool isAvailable);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription confirmClick_;
};

}  // namespace com::ondrel::Velmora::UI
