/*
 * Collects pointer events between frames and hands them out in order in BeginFrame, updating the
 * polled state before the listeners hear of each event. Only pointer 0 affects the primary state,
 * which carries over between frames, while the release flag lasts one frame.
 */
#include "engine/Input.h"

#include <vector>

namespace engine {
namespace {
struct InputState {
  std::vector<PointerEvent> queued;
  bool releasedThisFrame = false;
  bool anyThisFrame = false;
  bool primaryDown = false;
};
InputState& S() {
  static InputState s;
  return s;
}
}  // namespace

Event<const PointerEvent&> Input::OnPointerEvent;

void Input::Queue(const PointerEvent& event) { S().queued.push_back(event); }
bool Input::PrimaryPointerReleasedThisFrame() { return S().releasedThisFrame; }
bool Input::PrimaryPointerDown() { return S().primaryDown; }
bool Input::AnyPointerEventThisFrame() { return S().anyThisFrame; }

void Input::BeginFrame() {
  InputState& s = S();
  s.releasedThisFrame = false;
  s.anyThisFrame = !s.queued.empty();
  std::vector<PointerEvent> batch;
  // Emptying the queue first means an event queued by a listener waits for the next frame.
  batch.swap(s.queued);
  for (const PointerEvent& e : batch) {
    if (e.pointerId == 0) {
      if (e.type == PointerEvent::Type::Press) s.primaryDown = true;
      if (e.type == PointerEvent::Type::Release) {
        s.primaryDown = false;
        s.releasedThisFrame = true;
      }
    }
    OnPointerEvent.Raise(e);
  }
}

void Input::Reset() {
  S() = InputState{};
  OnPointerEvent.Clear();
}

}  // namespace engine
