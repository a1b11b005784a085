// The shared dim layer behind every dialog: shown at the end of the frame in which a dialog
// opened, hidden at once on the dialog's outcome. An outcome before that frame ends cancels the
// pending show.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/FeedbackScreenData.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenBackground : public engine::Component {
 public:
  engine::GameObject* content = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Whether this layer shows with the opened record.
  virtual bool ShowsWith(const FeedbackScreenData& data) const;

  void HandleOnFeedbackScreenOpened(const FeedbackScreenDataPtr& data);
  void HandleOnOutcome(FeedbackScreenType type);
  void Hide();

 private:
  engine::Routine ShowAtEndOfFrame();

  engine::RoutineHandle pendingShow_;
  FeedbackScreenType lastOpenedType_ = FeedbackScreenType::None;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
