/*
 * Turns dialog confirmations into server, push and application calls while enabled. A confirmed
 * deletion goes through SendAccountDeletion, and its outcome comes back through the two server
 * events. The flag deletionSent_ links the two halves: it is raised just before the request and
 * lowered by the first DeleteUser result, success or failure. ShowDeletionFailed is the common end
 * for a request that was never sent and one that failed.
 */
#include "ui/UISettingsManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/Reachability.h"
#include "server/OneSignalController.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::UI {

namespace {

using Scripts::Server::RequestType;

void Spinner(bool on) {
  if (UIWaitingSpinner::Instance) UIWaitingSpinner::Instance->SetActive(on);
}

}  // namespace

void UISettingsManager::OnEnable() {
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t, const std::string&) {
        // A DeleteUser failure counts only while a deletion sent from here is pending, so a
        // failure reported twice opens one error dialog.
        if (type != RequestType::DeleteUser || !deletionSent_) return;
        deletionSent_ = false;
        ShowDeletionFailed();
      });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string&) {
        // Success only lowers the flag; the app quits later, when the success dialog's call to
        // action arrives.
        if (type == RequestType::DeleteUser) deletionSent_ = false;
      });
}

void UISettingsManager::OnDisable() { subscriptions_.Clear(); }

void UISettingsManager::HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& screenData) {
  if (!screenData) return;
  switch (screenData->Type) {
    case FeedbackScreenType::PermanentlyDeleteUserAccount:
      SendAccountDeletion();
      return;
    case FeedbackScreenType::UserAccountDeletedSuccessfully:
      // The account is gone on the server; the app leaves and comes back as a new install.
      engine::Log::Debug("UISettingsManager | account deleted, quitting for a fresh start");
      engine::Application::QuitToFreshStart();
      return;
    case FeedbackScreenType::AskToActivateNotifications:
      // The dialog asks to turn pushes on: they are turned on, never flipped off.
      Scripts::OneSignalController::SetIsNotificationEnabled(true);
      if (auto* push = Scripts::OneSignalController::Instance) push->EnablePushNotifications();
      return;
    default:
      return;
  }
}

void UISettingsManager::SendAccountDeletion() {
  // A missing channel is handled like a missing network: the error dialog opens and no request is
  // marked as sent.
  auto* channel = Scripts::Server::UserServerCommunicationController::Instance;
  // Without network the channel drops a DELETE silently; the player is told instead.
  if (!channel || platform::Reachability::Current() == platform::NetworkReachability::NotReachable) {
    engine::Log::Warning("UISettingsManager | account deletion not sent: no network");
    ShowDeletionFailed();
    return;
  }
  Spinner(true);
  // Raised before Delete is called, so that a failure reported from within that call is already
  // recognised as belonging to this deletion.
  deletionSent_ = true;
  channel->Delete();
}

void UISettingsManager::ShowDeletionFailed() {
  // When the request was never sent, this class has not raised the spinner, and switching it off
  // is merely repeated.
  Spinner(false);
  if (UIFeedbackController::Instance) UIFeedbackController::Instance->OpenFeedbackScreen(FeedbackScreenType::ServerError);
}

}  // namespace com::ondrel::Velmora::UI
