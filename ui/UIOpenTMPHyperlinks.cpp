/*
 * Listens to the pointer events of its own object while enabled; without that component it does
 * nothing.
 */
#include "ui/UIOpenTMPHyperlinks.h"

#include "engine/GameObject.h"
#include "engine/PointerEvents.h"
#include "engine/Text.h"
#include "ui/SafeUrlOpener.h"

namespace com::ondrel::Velmora::UI {

void UIOpenTMPHyperlinks::OnEnable() {
  if (auto* events = GetComponent<engine::PointerEvents>()) {
    click_ = events->OnPointerClick.Subscribe([this](const engine::PointerEventData& e) { OnPointerClick(e); });
  }
}

void UIOpenTMPHyperlinks::OnDisable() { click_.Reset(); }

void UIOpenTMPHyperlinks::OnPointerClick(const engine::PointerEventData& eventData) {
  if (!eventData.pointerPress || !eventData.pointerEnter) return;
  // The text is looked up on the object under the pointer, which need not be this one. An object
  // without a text ends the click here.
  auto* text = eventData.pointerEnter->GetComponent<engine::Text>();
  if (!text) return;
  const std::string id = text->LinkIdAt(eventData.position);
  // An empty id means there is no link to open.
  if (!id.empty()) SafeUrlOpener::Open(id);
}

}  // namespace com::ondrel::Velmora::UI
