// A button that opens the dialog of an authored type; the only opener of the dialogs no
// component opens by itself.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/FeedbackScreenType.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenCallButton : public engine::Component {
 public:
  FeedbackScreenType feedbackScreenType = FeedbackScreenType::None;
  engine::Button* button = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
