// The home screen's top-banner carousel: counts its pages, shows one page dot per page, and
// after a drag eases the scroll view to the nearest page (one page further for a quick flick).
// With one page or none it neither snaps nor moves the view.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class Image;
class PointerEvents;
class ScrollRect;
struct PointerEventData;
}  // namespace engine

class ScrollRectSnapHelper : public engine::Component {
 public:
  // The scroll content: one child per page.
  engine::GameObject* content = nullptr;
  std::vector<engine::Image*> dots;
  float ThrowSpeed = 5;
  // Least change of the normalised position, and longest drag in seconds, of a flick.
  float FlickPercentThreshold = 0.05f;
  float FlickTimeThreshold = 0.2f;
  engine::Color onColor{1, 1, 1, 1};
  engine::Color offColor{1, 1, 1, 0.5f};

  // Counts the pages, shows their dots and allows scrolling with two pages or more.
  void Init();
  void SetDotCount(int count);
  void SetScrollable(int activeChildCount);
  // Colours the dot of the page under the current position with onColor, the others offColor.
  void SetPageDots();
  int GetContentActiveChildCount() const;

  virtual void OnEndDrag(const engine::PointerEventData& eventData);
  virtual void OnBeginDrag(const engine::PointerEventData& eventData);

  bool IsInitialized() const { return isInitialized; }
  bool CanAnimate() const { return canAnimate; }
  float DesiredScreenPos() const { return desiredScreenPos; }
  float ScreenStep() const { return screenStep; }
  int PageCount() const { return pageCount_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float Position() const;

  engine::ScrollRect* scrollRect_ = nullptr;
  float screenStep = 0;
  float desiredScreenPos = 0;
  float dragStartPos = 0;
  double flickStartTimeStamp = 0;
  bool canAnimate = false;
  bool isInitialized = false;
  bool isHorizontal = true;
  int pageCount_ = 0;
  engine::Subscriptions subscriptions_;
};
