#pragma once
// Drags handed on to the scroll view they are meant for. A drag goes to the first widget from
// the finger upwards that takes drags; inside a scroll view that is the inner one, so these pass
// a drag along the other axis to the scroll view (and its pager) that moves that way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace KeloExtension::UI {

// Beside an inner scroll view: a drag that runs along its parent scroll view's direction moves
// the parent instead, while the inner one holds still.
class NestedChildScrollRect : public engine::Component,
                              public engine::IInitializePotentialDragHandler,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool IsHandingOn() const { return routeToParent_; }

  engine::Ref<engine::ScrollRect> parentScroll;  // the nearest scroll view above when unset

 protected:
  void OnDisable() override;

 private:
  engine::ScrollRect* Parent();
  void GiveBack();
  bool routeToParent_ = false;
  engine::Ref<engine::ScrollRect> held_;  // the inner scroll view, off while the parent drags
};

// On a widget that takes drags itself (a list row, a button that must not eat swipes): hands
// each drag to the horizontal or the vertical scroll view, whichever way it runs.
class PropogateDrag : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  engine::Ref<engine::ScrollRect> horizontalScroll;
  engine::Ref<engine::ScrollRect> verticalScroll;

 private:
  engine::Ref<engine::ScrollRect> target_;
};

}  // namespace KeloExtension::UI
