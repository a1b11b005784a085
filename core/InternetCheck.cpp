/*
 * Polls the platform in an endless coroutine and turns the result into a stored flag, an event and
 * a dialog. IsConnected does the work: it updates the flag through SetIsOnline, whose event closes
 * the dialog when the network is back, and opens the dialog itself when offline. The flag and the
 * event are static and shared by all callers, while the loop belongs to the component.
 */
#include "core/InternetCheck.h"

#include "engine/Statics.h"
#include "platform/Reachability.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora {

namespace {

using UI::FeedbackScreenType;
using UI::UIFeedbackController;

bool isOnline = false;

const bool registered = engine::Statics::Register([] {
  isOnline = false;
  InternetCheck::OnInternetConnectionStateChanged.Clear();
});

}  // namespace

engine::Event<bool> InternetCheck::OnInternetConnectionStateChanged;

bool InternetCheck::IsOnline() {
  return isOnline;
}

void InternetCheck::SetIsOnline(bool value) {
  (void)registered;
  if (value == isOnline) return;
  // Stored before the event goes out, so a listener that calls IsOnline() already sees the new
  // state.
  isOnline = value;
  OnInternetConnectionStateChanged.Raise(value);
}

bool InternetCheck::IsConnected() {
  // A carrier network and a local network both count; only "not reachable" is offline.
  SetIsOnline(platform::Reachability::Current() != platform::NetworkReachability::NotReachable);
  // Opening does not depend on the event: at launch the flag is already false, so a first check
  // that finds no network raises nothing but still has to show the dialog.
  if (!IsOnline() && !IsOfflineFeedbackPanelOpen()) ShowOfflineFeedbackPanel();
  return IsOnline();
}

bool InternetCheck::IsOfflineFeedbackPanelOpen() {
  return UIFeedbackController::Instance &&
         UIFeedbackController::Instance->CurrentFeedbackScreenType() ==
             FeedbackScreenType::InternetConnectionLost;
}

void InternetCheck::ShowOfflineFeedbackPanel() {
  if (UIFeedbackController::Instance)
    UIFeedbackController::Instance->OpenFeedbackScreen(FeedbackScreenType::InternetConnectionLost);
}

void InternetCheck::RestartCheckInternet(bool forced) {
  if (!forced && everStarted_) return;
  // The old loop is stopped before a new one starts, otherwise two loops would poll side by side.
  if (forced && connectionCheck_) StopCoroutine(connectionCheck_);
  everStarted_ = true;
  connectionCheck_ = StartCoroutine(StartCheckInternetConnection(), "StartCheckInternetConnection");
}

engine::Routine InternetCheck::StartCheckInternetConnection() {
  while (true) {
    // The check runs before the wait, so a new loop tests first and then picks its pause from the
    // result.
    if (IsConnected()) {
      co_await onlineInterval_;
    } else {
      co_await offlineInterval_;
    }
  }
}

void InternetCheck::Awake() {
  RestartCheckInternet(false);
}

void InternetCheck::OnEnable() {
  subscriptions_ += OnInternetConnectionStateChanged.Subscribe(
      [this](bool online) { HandleOnInternetConnectionStateChanged(online); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type == FeedbackScreenType::InternetConnectionLost)
          RestartCheckInternet(false);
      });
}

void InternetCheck::OnDisable() {
  subscriptions_.Clear();
}

void InternetCheck::OnApplicationPause(bool paused) {
  // After a pause the state is tested at once, whatever the loop was waiting for.
  if (!paused) RestartCheckInternet(true);
}

void InternetCheck::HandleOnInternetConnectionStateChanged(bool online) {
  // Closes only when the current screen is the connection-lost one, so another open dialog is left
  // alone. That test also proves Instance is not null for the call below.
  if (online && IsOfflineFeedbackPanelOpen())
    UIFeedbackController::Instance->CloseFeedbackScreenRemotely(
        FeedbackScreenType::InternetConnectionLost);
}

}  // namespace com::ondrel::Velmora
