// Makes the links of a rich text tappable: a click on a link opens its id as an address.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
struct PointerEventData;
}

namespace com::ondrel::Velmora::UI {

class UIOpenTMPHyperlinks : public engine::Component {
 public:
  // The pointer's click on this object (the element's pointer events deliver it).
  void OnPointerClick(const engine::PointerEventData& eventData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
};

}  // namespace com::ondrel::Velmora::UI
