/*
 * Re-sends the drag events a widget receives to another scroll view, chosen by the direction of
 * the drag. Both components decide once, when the drag begins, and keep to that choice until it
 * ends, even if the finger turns. Begin, Drag and End all deliver through Forward, which does
 * nothing when there is no scroll view.
 */
#include "foundation/ui/DragForwarding.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/ScrollRect.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(NestedChildScrollRect);
ENGINE_COMPONENT(PropogateDrag);

namespace {

// Every enabled receiver of H on the scroll view's object: the scroll view and a pager beside it.
template <class H, class F>
void Forward(engine::ScrollRect* scroll, F&& call) {
  if (!scroll) return;
  // Receivers are gathered first and called afterwards, because a handler may add, destroy or
  // disable components while the list is being walked. Each one is looked up again just before its
  // call for the same reason.
  std::vector<engine::Ref<engine::Component>> targets;
  for (auto& c : scroll->gameObject()->Components())
    if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (engine::Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

// PropogateDrag does not take the initialize event itself, so its target gets it here, ahead of
// the begin.
void Begin(engine::ScrollRect* s, engine::PointerEventData& e) {
  Forward<engine::IInitializePotentialDragHandler>(s, [&](auto& h) { h.OnInitializePotentialDrag(e); });
  Forward<engine::IBeginDragHandler>(s, [&](auto& h) { h.OnBeginDrag(e); });
}
void Drag(engine::ScrollRect* s, engine::PointerEventData& e) {
  Forward<engine::IDragHandler>(s, [&](auto& h) { h.OnDrag(e); });
}
void End(engine::ScrollRect* s, engine::PointerEventData& e) {
  Forward<engine::IEndDragHandler>(s, [&](auto& h) { h.OnEndDrag(e); });
}

// Compares total travel since the press: from (100, 100) to (130, 90) is 30 across and 10 down, so
// horizontal. A tie counts as vertical.
bool MostlyHorizontal(const engine::PointerEventData& e) {
  const engine::Vector2 d = e.position - e.pressPosition;
  return std::abs(d.x) > std::abs(d.y);
}

}  // namespace

void NestedChildScrollRect::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "parentScroll", parentScroll); }

engine::ScrollRect* NestedChildScrollRect::Parent() {
  if (!parentScroll) {
    // The search starts one level up, so the scroll view beside this component is not taken for
    // its own parent.
    engine::Transform* up = transform()->Parent();
    parentScroll = up ? up->gameObject()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  }
  return parentScroll.Get();
}

// Handed on every time, as the drag has no direction yet.
void NestedChildScrollRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
  if (engine::ScrollRect* p = Parent()) Forward<engine::IInitializePotentialDragHandler>(p, [&](auto& h) {
      h.OnInitializePotentialDrag(e);
    });
}

void NestedChildScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  engine::ScrollRect* p = Parent();
  // A parent free both ways has no single direction to compare with, so the inner view keeps the
  // drag.
  if (!p || (p->horizontal && p->vertical)) return;
  if (MostlyHorizontal(e) != p->horizontal) return;
  routeToParent_ = true;
  // Off for the drag, whichever of the two heard the start first: a scroll view that is off
  // forgets its drag and is passed over by the rest of it.
  if (auto* own = GetComponent<engine::ScrollRect>(); own && own->enabled()) {
    // Remembered only if it was on, so GiveBack never switches on a scroll view that was already
    // off.
    held_ = own;
    own->SetEnabled(false);
  }
  Begin(p, e);
}

void NestedChildScrollRect::OnDrag(engine::PointerEventData& e) {
  if (routeToParent_) Drag(Parent(), e);
}

void NestedChildScrollRect::OnEndDrag(engine::PointerEventData& e) {
  if (!routeToParent_) return;
  End(Parent(), e);
  GiveBack();
}

// Being disabled in mid-drag must not leave the inner scroll view switched off.
void NestedChildScrollRect::OnDisable() { GiveBack(); }

void NestedChildScrollRect::GiveBack() {
  routeToParent_ = false;
  if (held_) held_->SetEnabled(true);
  held_ = nullptr;
}

void PropogateDrag::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "horizontalScroll", horizontalScroll);
  engine::Field(v, "verticalScroll", verticalScroll);
}

void PropogateDrag::OnBeginDrag(engine::PointerEventData& e) {
  target_ = MostlyHorizontal(e) ? horizontalScroll : verticalScroll;
  Begin(target_.Get(), e);
}

void PropogateDrag::OnDrag(engine::PointerEventData& e) { Drag(target_.Get(), e); }

void PropogateDrag::OnEndDrag(engine::PointerEventData& e) {
  End(target_.Get(), e);
  target_ = nullptr;
}

}  // namespace KeloExtension::UI
