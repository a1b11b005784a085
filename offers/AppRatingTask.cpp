/*
 * Runs the rating task from dialog to reward mark. ShowAppRatingPopup is static and only opens the
 * dialog; the tap on it and the server's answer arrive as events, handled while a component is
 * enabled.
 */
#include "offers/AppRatingTask.h"

#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "platform/AppSettings.h"
#include "platform/NativePlugin.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ServerCommunicationController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Scripts {

using CustomEnum::RequestType;
using Server::PreOfferwallServerCommunicationController;
using Server::ServerCommunicationController;

void AppRatingTask::ShowAppRatingPopup() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::AppRating);
  // Without the controller or its AppRating record no dialog opens.
  if (!record) return;
  const std::string store =
      Helpers::GetLocalizedString(Helpers::IsIosDevice() ? "Store.iOS" : "Store.Android");
  std::string text = Helpers::GetLocalizedString("Popup.RateApp.Description");
  constexpr std::string_view placeholder = "[Store]";
  // The search resumes behind the inserted name, so that name is never searched itself. In "Rate
  // in [Store]!" the match is at 8; with "App Store" (9 characters) the search goes on at 17.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + store.size())) {
    text.replace(at, placeholder.size(), store);
  }
  // The record is shared: the edited description stays for the rest of the run.
  record->FirstDescriptionKey = UI::LocalizedString(text);
  feedback->OpenFeedbackScreen(record);
}

void AppRatingTask::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        // The event also carries other dialogs' data, so the type is tested.
        if (!data || data->Type != UI::FeedbackScreenType::AppRating) return;
        platform::NativePlugin::OpenRatingPage(platform::AppSettings::GetString("storePageUrl"));
        // The store page opens even when there is no controller to report to.
        if (PreOfferwallServerCommunicationController::Instance)
          PreOfferwallServerCommunicationController::Instance->SendAppTaskStarted(
              RequestType::AppRating, 0);
      });
  subscriptions_ += ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [](RequestType type, const std::string&) {
        // The tap alone does not mark the app as rated; only a successful AppRating request does.
        if (type == RequestType::AppRating) Balancing::SetIsAppRated(true);
      });
}

void AppRatingTask::OnDisable() {
  subscriptions_.Clear();
}

}  // namespace com::ondrel::Velmora::Scripts
