// A modal layer: while its object is shown, taps meant for widgets of lower-sorted canvases are
// caught by it and reach nothing there, as an open dialog or a busy indicator covers the screen.
// Widgets of its own canvas and of higher-sorted canvases are not covered.
#pragma once

#include "engine/Component.h"

namespace engine {

class InputBlocker : public Component {
 public:
  // Whether some shown blocker covers the object.
  static bool Covers(const GameObject& object);
  // The highest sorting order of the shown blockers (the lowest int without one): they cover
  // the widgets of canvases sorted below it.
  static int TopShownOrder();
  // The sorting order of the nearest canvas at or above the object (0 without one).
  static int SortingOrderOf(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Whether a person's tap on the widget's object would reach it now: the object is active, its
// canvases draw, its hit-testers and alpha groups let input through, and no modal layer covers it.
bool IsReachable(const GameObject& widget);

}  // namespace engine
