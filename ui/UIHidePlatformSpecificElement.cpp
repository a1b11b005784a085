/*
 * Switches its object off on enabling if the running platform is not the chosen one. When
 * IsIosDevice() is true the platform counts as IPhonePlayer, whatever Application::Platform()
 * reports.
 */
#include "ui/UIHidePlatformSpecificElement.h"

#include "core/Helpers.h"
#include "engine/GameObject.h"

namespace com::ondrel::Velmora::UI {

void UIHidePlatformSpecificElement::OnEnable() {
  const engine::RuntimePlatform current = Scripts::Helpers::IsIosDevice()
                                              ? engine::RuntimePlatform::IPhonePlayer
                                              : engine::Application::Platform();
  if (current != visibleOnlyToThisPlatform) GetGameObject().SetActive(false);
}

}  // namespace com::ondrel::Velmora::UI
