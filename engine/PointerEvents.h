// The pointer notifications of one screen element: click, begin drag and end drag. The front
// end (or a test) delivers them; components on the element subscribe.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace engine {

struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 pressPosition;  // where it went down
  GameObject* pointerPress = nullptr;  // the object the press went to, if any
  GameObject* pointerEnter = nullptr;  // the object the pointer was over when the press began
  double clickTime = 0;
};

class PointerEvents : public Component {
 public:
  Event<const PointerEventData&> OnPointerClick;
  Event<const PointerEventData&> OnBeginDrag;
  Event<const PointerEventData&> OnEndDrag;

  // Delivery; nothing reaches an element that is inactive or under a blocked hit-tester.
  bool Click(const PointerEventData& data);
  bool BeginDrag(const PointerEventData& data);
  bool EndDrag(const PointerEventData& data);
};

}  // namespace engine
