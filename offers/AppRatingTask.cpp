#include "offers/AppRatingTask.h"

#include <string>

#include "core/Helpers.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

void AppRatingTask::ShowAppRatingPopup() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::AppRating);
  if (!record) return;
  const std::string store =
      Helpers::GetLocalizedString(Helpers::IsIosDevice() ? "Store.iOS" : "Store.Android");
  std::string text = Helpers::GetLocalizedString("Popup.RateApp.Description");
  constexpr std::string_view placeholder = "[Store]";
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + store.size())) {
    text.replace(at, placeholder.size(), store);
  }
  // The record is shared: the edited description stays for the rest of the run.
  record->FirstDescriptionKey = UI::LocalizedString(text);
  feedback->OpenFeedbackScreen(record);
}

}  // namespace com::ondrel::Velmora::Scripts
