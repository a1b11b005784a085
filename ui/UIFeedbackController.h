// The one dialog registry and opener. It holds the authored dialog records, finds a record by
// type and opens it (the dialog views show it); one dialog is visible at a time and a new one
// replaces it. It also prepares the prompt shown when a quiz category is tapped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/FeedbackScreenData.h"
#include "ui/FeedbackScreenType.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UIFeedbackController : public engine::Component {
 public:
  static UIFeedbackController* Instance;

  // Authored records, searched in list order; loaded from the data folder's "feedback" folder
  // when the registry wakes unless the scene filled the list already.
  std::vector<FeedbackScreenObjectPtr> feedbackScreens;
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;
  FeedbackScreenType testFeedbackScreenType = FeedbackScreenType::None;

  static engine::Event<const FeedbackScreenDataPtr&> OnFeedbackScreenOpened;
  static engine::Event<FeedbackScreenType> OnFeedbackScreenRemoteClose;

  // The shared record of the first asset of that type, or none.
  FeedbackScreenDataPtr GetFeedbackScreenData(FeedbackScreenType type) const;
  FeedbackScreenObjectPtr GetFeedbackScreenObject(FeedbackScreenType type) const;
  // Opens the record of that type; nothing when the registry has none.
  void OpenFeedbackScreen(FeedbackScreenType type);
  // Opens any record, also one held outside the registry. Asked for while a dialog event is
  // being raised (open, call-to-action, close), the dialog opens once that event is heard.
  void OpenFeedbackScreen(const FeedbackScreenDataPtr& data);
  // Raises a dialog outcome event; dialogs its listeners open follow when it has been heard.
  static void RaiseDialogEvent(const std::function<void()>& raise);
  void CloseFeedbackScreenRemotely(FeedbackScreenType type);
  bool IsAnyFeedbackPanelOpen() const;
  // The type of the dialog opened last; None when no dialog is open.
  FeedbackScreenType CurrentFeedbackScreenType() const { return currentFeedbackScreenType_; }
  // The record of the dialog that is open now, or none. A view enabled after the dialog opened
  // (the scene wakes every component before enabling any) shows it from here.
  static FeedbackScreenDataPtr OpenFeedbackScreenData();
  void ResetCurrentFeedbackScreenType();
  // The prompt for a tapped quiz category: start, cooldown, locked, no energy, influencer join.
  void OpenQuizCategoryItemSelectedFeedback(std::string quizCategory);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void OpenPendingFeedbackScreens();
  void HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& data);
  void HandleOnFeedbackScreenClosed(FeedbackScreenType type);

  FeedbackScreenType currentFeedbackScreenType_ = FeedbackScreenType::None;
  FeedbackScreenDataPtr currentFeedbackScreenData_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
