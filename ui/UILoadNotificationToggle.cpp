/*
 * Asks for the notification state afresh on each enable and writes nothing back.
 */
#include "ui/UILoadNotificationToggle.h"

#include "server/OneSignalController.h"
#include "ui/UIToggle.h"

namespace com::ondrel::Velmora::UI {

void UILoadNotificationToggle::OnEnable() {
  if (uiToggle) uiToggle->SetToggleInitState(Scripts::OneSignalController::IsNotificationEnabled());
}

}  // namespace com::ondrel::Velmora::UI
