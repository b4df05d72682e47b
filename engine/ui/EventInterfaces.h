#pragma once
// What the event system hands to widgets: the pointer event and the receiver interfaces that
// components implement to take part (a press, a drag, a click...). A receiver is found from the
// widget under the pointer upwards, so a button's label hands its click to the button.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;         // 0 the mouse (or a scripted tap), 1.. fingers
  Vector2 position{0, 0};    // screen pixels, origin bottom-left
  Vector2 delta{0, 0};       // since the last frame
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};
  Ref<GameObject> pointerCurrentRaycast;  // the widget under the pointer now
  Ref<GameObject> pointerPressRaycast;    // the widget under it when it went down
  Ref<GameObject> pointerEnter;           // the widget it hovers
  Ref<GameObject> pointerPress;           // the receiver of the press
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;            // the receiver of the drag
  bool dragging = false;
  bool eligibleForClick = false;  // cleared once the pointer strays beyond the drag threshold
  bool pressed = false;
  bool used = false;
  void Use() { used = true; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told when a drag might start (at the press), before the threshold is passed.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};

// A hit filter on a widget or any of its parents: false lets the pointer through that widget to
// whatever lies beneath (a hole in a dimming overlay).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

}  // namespace engine
