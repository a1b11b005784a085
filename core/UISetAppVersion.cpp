/*
 * Finds the label once in Awake and rewrites its text on enabling; without a text component
 * nothing happens.
 */
#include "core/UISetAppVersion.h"

#include "core/Helpers.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora {

void UISetAppVersion::Awake() {
  if (!text) text = GetComponent<engine::Text>();
}

void UISetAppVersion::OnEnable() {
  if (!text) return;
  text->text = Scripts::Helpers::GetBundleVersion() + " (Build " +
               Scripts::Helpers::GetBundleVersionCode() + ")";
}

}  // namespace com::ondrel::Velmora
