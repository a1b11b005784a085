/*
 * Routes two kinds of input by the row's buttonAction. A tap goes to ActionButtonSelected, which
 * opens an address or a dialog; the static event of UIToggle goes to HandleOnToggleStateChanged,
 * which passes the new state to the push, energy or audio setting. Both subscriptions last only
 * while the row is enabled.
 */
#include "ui/UISettingsButton.h"

#include <array>

#include "audio/Audio.h"
#include "audio/AudioLocator.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "server/OneSignalController.h"
#include "ui/SafeUrlOpener.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIToggle.h"

namespace com::ondrel::Velmora::UI {

namespace {

// Indexed by the value of Action, so the order must follow the enum: TogglePushNotifications is 5
// and stands at index 5.
constexpr std::array<const char*, 10> kActionNames = {
    "None",       "OpenPrivacyPolicy",     "OpenLegalNotice", "OpenSupport",
    "OpenReportProblem", "TogglePushNotifications", "DeleteAccount",
    "OpenGeneralTermsAndConditions", "EnergySavingMode", "ToggleAudio"};

// The member pointer is resolved at the tap, so the address comes from the Balancing instance of
// that moment; without an instance nothing opens.
void OpenTuningUrl(std::string Balancing::*url) {
  if (Balancing::Instance) SafeUrlOpener::Open(Balancing::Instance->*url);
}

}  // namespace

// A value outside the table comes back as digits, for example 12 as "12", so a log line never
// reads past the array.
std::string UISettingsButton::ActionName(Action action) {
  const int v = static_cast<int>(action);
  if (v >= 0 && v < static_cast<int>(kActionNames.size())) return kActionNames[v];
  return std::to_string(v);
}

void UISettingsButton::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void UISettingsButton::OnEnable() {
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionButtonSelected(); });
  // The event is shared by the switches, so a row also hears of switches that belong to other
  // rows.
  subscriptions_ += UIToggle::OnToggleStateChanged.Subscribe(
      [this](bool isEnabled, Action action) { HandleOnToggleStateChanged(isEnabled, action); });
}

void UISettingsButton::OnDisable() { subscriptions_.Clear(); }

void UISettingsButton::ActionButtonSelected() {
  switch (buttonAction) {
    case Action::None:
      return;
    case Action::OpenPrivacyPolicy:
      OpenTuningUrl(&Balancing::PrivacyUrl);
      return;
    case Action::OpenLegalNotice:
      OpenTuningUrl(&Balancing::LegalNoticeUrl);
      return;
    case Action::OpenSupport:
      OpenTuningUrl(&Balancing::SupportUrl);
      return;
    case Action::OpenReportProblem:
      OpenTuningUrl(&Balancing::ReportProblemUrl);
      return;
    case Action::OpenGeneralTermsAndConditions:
      OpenTuningUrl(&Balancing::TermsAndConditionsUrl);
      return;
    case Action::DeleteAccount:
      if (UIFeedbackController::Instance) {
        // Nothing is deleted here: UISettingsManager sends the deletion when the dialog's call to
        // action arrives.
        UIFeedbackController::Instance->OpenFeedbackScreen(FeedbackScreenType::PermanentlyDeleteUserAccount);
      }
      return;
    default:
      // The switch rows act on their switch's event, not on the row's tap.
      engine::Log::Warning("UISettingsButton-Action '" + ActionName(buttonAction) + "' not implemented!");
      return;
  }
}

void UISettingsButton::HandleOnToggleStateChanged(bool isEnabled, Action toggleAction) {
  if (toggleAction != buttonAction) return;
  engine::Log::Debug("UISettingsButton | " + ActionName(buttonAction) + " switched " + (isEnabled ? "on" : "off"));
  switch (buttonAction) {
    case Action::TogglePushNotifications:
      // The switch's state is applied, so the stored choice can never drift from the switch.
      if (auto* push = Scripts::OneSignalController::Instance) {
        if (isEnabled) {
          Scripts::OneSignalController::SetIsNotificationEnabled(true);
          push->EnablePushNotifications();
        } else {
          push->DisablePushNotifications();
        }
      } else {
        // With no controller to act on the change, the choice is still stored through the static
        // setter.
        Scripts::OneSignalController::SetIsNotificationEnabled(isEnabled);
      }
      return;
    case Action::EnergySavingMode:
      if (isEnergySaveMode) isEnergySaveMode->SetValue(isEnabled);
      return;
    case Action::ToggleAudio:
      // The switch stands for sound on while the setter takes mute, so a switch turned on passes
      // false.
      if (auto* audio = com::ondrel::Scripts::Audio::AudioLocator::GetAudio()) audio->SetMuteState(!isEnabled, true);
      return;
    default:
      return;
  }
}

}  // namespace com::ondrel::Velmora::UI
