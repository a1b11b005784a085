/*
 * Decides once, in Awake: without a notch the object deactivates itself, otherwise its local scale
 * is set to one.
 */
#include "ui/UiLayoutNotchHelper.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/UINotchHelper.h"

namespace com::ondrel::Scripts {

void UiLayoutNotchHelper::Awake() {
  if (!UINotchHelper::HasNotch()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetLocalScale(engine::Vector3::One());
}

}  // namespace com::ondrel::Scripts
