// One row of the settings screen: a link row opens its address, the delete-account row asks
// for confirmation, and a switch row applies the state its switch reports when the switch's
// animation has finished.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora::UI {

class UISettingsButton : public engine::Component {
 public:
  enum class Action : int {
    None = 0,
    OpenPrivacyPolicy = 1,
    OpenLegalNotice = 2,
    OpenSupport = 3,
    OpenReportProblem = 4,
    TogglePushNotifications = 5,
    DeleteAccount = 6,
    OpenGeneralTermsAndConditions = 7,
    EnergySavingMode = 8,
    ToggleAudio = 9,
  };

  Action buttonAction = Action::None;
  // The row's button; taken from the row's own object when not wired.
  engine::Button* button = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isEnergySaveMode = nullptr;

  static std::string ActionName(Action action);

  void ActionButtonSelected();
  // Applies the reported state for this row's own switch; other rows' switches are ignored.
  void HandleOnToggleStateChanged(bool isEnabled, Action toggleAction);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
