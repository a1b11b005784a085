// The settings screen's dialog outcomes: a confirmed account deletion sends the deletion (with
// the busy spinner up), the deletion's success dialog ends the app for a fresh start, and the
// ask-to-activate-notifications dialog turns pushes on. A deletion that cannot be sent or
// fails takes the spinner down and says so; the account is kept.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/RequestType.h"
#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::UI {

class UISettingsManager : public engine::Component {
 public:
  void HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& screenData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SendAccountDeletion();
  void ShowDeletionFailed();

  bool deletionSent_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
