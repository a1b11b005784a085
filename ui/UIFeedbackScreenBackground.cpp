#include "ui/UIFeedbackScreenBackground.h"

#include "engine/GameObject.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenBackground::OnEnable() {
  subscriptions_ += UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenOpened(data); });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe([this](const FeedbackScreenDataPtr& data) {
    HandleOnOutcome(data ? data->Type : FeedbackScreenType::None);
  });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [this](FeedbackScreenType type) { HandleOnOutcome(type); });
  // A remote close that closes the shown dialog arrives here as its close event; one that
  // closes nothing leaves the layer as it is.
  if (auto open = UIFeedbackController::OpenFeedbackScreenData()) HandleOnFeedbackScreenOpened(open);
}

void UIFeedbackScreenBackground::OnDisable() {
  subscriptions_.Clear();
  pendingShow_ = {};
}

bool UIFeedbackScreenBackground::ShowsWith(const FeedbackScreenData&) const { return true; }

// A listener that ran before this one may have opened the next dialog from inside the outcome;
// the layer then belongs to that dialog and stays.
void UIFeedbackScreenBackground::HandleOnOutcome(FeedbackScreenType type) {
  if (type == lastOpenedType_) Hide();
}

void UIFeedbackScreenBackground::HandleOnFeedbackScreenOpened(const FeedbackScreenDataPtr& data) {
  if (!data) return;
  lastOpenedType_ = data->Type;
  if (!ShowsWith(*data)) {
    Hide();
    return;
  }
  if (pendingShow_ && IsRunning(pendingShow_)) return;
  pendingShow_ = StartCoroutine(ShowAtEndOfFrame());
}

engine::Routine UIFeedbackScreenBackground::ShowAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  if (content) content->SetActive(true);
}

void UIFeedbackScreenBackground::Hide() {
  if (pendingShow_) {
    StopCoroutine(pendingShow_);
    pendingShow_ = {};
  }
  if (content) content->SetActive(false);
}

}  // namespace com::ondrel::Velmora::UI
