/*
 * Carries the page-like task through its dialog, the call to action and the server's answer. The
 * two handlers share no state: the request type alone links the report sent by the first to the
 * success seen by the second.
 */
#include "offers/FacebookLikeTask.h"

#include <string>

#include "core/Balancing.h"
#include "platform/AppSettings.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ServerCommunicationController.h"
#include "ui/SafeUrlOpener.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Scripts {

using CustomEnum::RequestType;
using Server::PreOfferwallServerCommunicationController;
using Server::ServerCommunicationController;

void FacebookLikeTask::ShowFacebookLikePopup() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::FacebookLike);
  if (record) feedback->OpenFeedbackScreen(record);
}

void FacebookLikeTask::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        // The event carries the data of the screen it came from, so other dialogs' actions are
        // turned away here.
        if (!data || data->Type != UI::FeedbackScreenType::FacebookLike) return;
        // The page opens even when there is no communication controller to report the task to.
        UI::SafeUrlOpener::Open(platform::AppSettings::GetString("socialPageUrl"));
        if (PreOfferwallServerCommunicationController::Instance)
          PreOfferwallServerCommunicationController::Instance->SendAppTaskStarted(
              RequestType::FacebookLike, 0);
      });
  subscriptions_ += ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [](RequestType type, const std::string&) {
        // The liked flag waits for the server's success, not for the tap, so a failed report
        // leaves it unchanged.
        if (type == RequestType::FacebookLike) Balancing::SetIsFacebookLiked(true);
      });
}

void FacebookLikeTask::OnDisable() {
  subscriptions_.Clear();
}

}  // namespace com::ondrel::Velmora::Scripts
