/*
 * Holds the shared course of the one-off task widgets, while subclasses supply the open check, the
 * reward, the request type and the dialog.
 */
#include "offers/UIOneOffTaskWidget.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::UI {

using CustomEnum::RequestType;

void UIOneOffTaskWidget::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UIOneOffTaskWidget::OnEnable() {
  subscriptions_ +=
      Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
          [this](RequestType type, const std::string&) {
            // The event reports successes of other request types too, so only the one for this
            // task may hide the widget.
            if (type == TaskRequestType()) GetGameObject().SetActive(false);
          });
  if (button) subscriptions_ += button->onClick.Subscribe([this] { OpenDialog(); });
  // Read on enable only.
  if (!IsTaskEnabled()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (rewardText) rewardText->text = "+" + std::to_string(RewardValue());
}

void UIOneOffTaskWidget::OnDisable() {
  subscriptions_.Clear();
}

}  // namespace com::ondrel::Velmora::UI
