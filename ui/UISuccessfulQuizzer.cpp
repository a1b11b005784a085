/*
 * Connects the buttons found under content to one shared action while enabled. The search runs at
 * each enable, so a button added later is connected the next time.
 */
#include "ui/UISuccessfulQuizzer.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::UI {

void UISuccessfulQuizzer::OnEnable() {
  if (!content) return;
  for (auto* button : content->GetComponentsInChildren<engine::Button>()) {
    subscriptions_ += button->onClick.Subscribe([this] { OpenQuizzer(); });
  }
}

void UISuccessfulQuizzer::OnDisable() { subscriptions_.Clear(); }

void UISuccessfulQuizzer::OpenQuizzer() {
  auto* registry = UIFeedbackController::Instance;
  if (!registry) return;
  // Without a stored Quizzer record the tap opens nothing.
  if (auto record = registry->GetFeedbackScreenData(FeedbackScreenType::Quizzer)) registry->OpenFeedbackScreen(record);
}

}  // namespace com::ondrel::Velmora::UI
