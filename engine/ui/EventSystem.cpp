/*
 * Turns Input's touches and mouse into calls on widget components. OnFrameStart feeds each touch
 * to ProcessPointer, which raycasts through CanvasSystem, updates that pointer's record and calls
 * the receivers it finds from the hit upwards. The templates at the top find receivers by
 * dynamic_cast and hold them by Ref while calling, since a handler may destroy objects. Records
 * stay in pointers_ between frames; what a press stores there decides who gets the later drag,
 * release and click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

namespace {

// A disabled or dying component does not count, so HandlerOf passes on to the parent.
template <class H>
bool HasHandler(const GameObject& g) {
  for (auto& c : g.Components())
    if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The first object from `g` upwards with an active receiver of H.
template <class H>
GameObject* HandlerOf(GameObject* g) {
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->Parent())
    if (HasHandler<H>(*t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every active receiver of H on `g`; a receiver may destroy or add components meanwhile.
template <class H, class F>
bool Execute(GameObject* g, F&& f) {
  if (!g) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : g->Components())
    if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  // Checked again right before the call, because an earlier receiver may have destroyed or
  // disabled this one. The return value tells only that a receiver was found.
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  return !targets.empty();
}

// Calls the nearest object with a receiver, not those above it; null comes back when there is
// none.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* g, F&& f) {
  GameObject* h = HandlerOf<H>(g);
  Execute<H>(h, f);
  return h;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) { world_.AddSystem(this); }

EventSystem::~EventSystem() { world_.RemoveSystem(this); }

EventSystem& EventSystem::Of(World& world) {
  Input::Of(world);
  CanvasSystem::Of(world);
  if (auto* es = world.GetService<EventSystem>()) return *es;
  return world.Emplace<EventSystem>(world);
}


GameObject* EventSystem::RaycastTop(Vector2 p) {
  auto* cs = world_.GetService<CanvasSystem>();
  return cs ? cs->Raycast(p) : nullptr;
}

bool EventSystem::IsPointOverUI(Vector2 p) { return RaycastTop(p) != nullptr; }

bool EventSystem::IsPointerOverUI(int pointerId) const {
  for (auto& [id, r] : pointers_)
    if ((pointerId < 0 || id == pointerId) && r.data.pointerCurrentRaycast) return true;
  return false;
}

// The result points into pointers_. A finger's record is erased in the OnFrameStart that sees it
// lifted, so do not keep the pointer across frames.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::HandleEnterExit(PointerRecord& r, GameObject* target) {
  PointerEventData& e = r.data;
  // A null target goes on, so that objects still hovered get their exit.
  if (e.pointerEnter.Get() == target && target) return;
  // Leave what is no longer under the pointer (up to the common parent), enter what now is.
  std::vector<GameObject*> chain;
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->Parent()) chain.push_back(t->gameObject());
  std::vector<Ref<GameObject>> keep;
  for (auto& h : r.hovered) {
    GameObject* g = h.Get();
    if (!g) continue;
    if (std::find(chain.begin(), chain.end(), g) != chain.end()) keep.push_back(h);
    else Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
  }
  r.hovered = keep;
  // Set between the two loops: exit handlers still see the old widget, enter handlers the new one.
  e.pointerEnter = target;
  // Parents enter before children. Moving from A to B under one panel exits A, keeps the panel and
  // enters B.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* g = *it;
    const bool already = std::any_of(r.hovered.begin(), r.hovered.end(), [g](auto& h) { return h.Get() == g; });
    if (already) continue;
    r.hovered.emplace_back(g);
    Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
  }
}

void EventSystem::ProcessPointer(int id, Vector2 position, bool pressed, bool released) {
  PointerRecord& r = pointers_[id];
  PointerEventData& e = r.data;
  e.pointerId = id;
  e.delta = position - e.position;
  e.position = position;
  GameObject* hit = RaycastTop(position);
  e.pointerCurrentRaycast = hit;

  if (pressed) {
    e.pressed = true;
    e.eligibleForClick = true;
    // A new record starts at (0, 0), so a finger landing at (300, 200) would otherwise report that
    // whole distance as movement.
    e.delta = {0, 0};
    e.dragging = false;
    e.used = false;
    e.pressPosition = position;
    e.pointerPressRaycast = hit;
    HandleEnterExit(r, hit);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A widget with only a click receiver still becomes the press target, which the click test at
    // release needs.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    // Looked up apart from the press, so a button can hold the press while a draggable parent
    // waits for the drag.
    e.pointerDrag = HandlerOf<IDragHandler>(hit);
    if (e.pointerDrag)
      Execute<IInitializePotentialDragHandler>(e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(e);
      });
  }

  if (e.pressed && !pressed) {
    // Held: a move beyond the threshold starts a drag and rules out a click.
    HandleEnterExit(r, hit);
    // From (100, 100) to (106, 108) is 10 pixels, which already counts at the default threshold.
    // Coming back does not restore the click.
    const bool beyond = glm::length(position - e.pressPosition) >= dragThreshold;
    if (beyond) e.eligibleForClick = false;
    if (GameObject* drag = e.pointerDrag.Get()) {
      if (!e.dragging && beyond) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // Set after the begin handlers; the same call then goes on to the first OnDrag.
        e.dragging = true;
      }
      if (e.dragging) {
        // A drag that is not the pressed widget's own takes the press away from it.
        if (e.pointerPress && e.pointerPress.Get() != drag) {
          Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
          e.pointerPress = nullptr;
          e.rawPointerPress = nullptr;
        }
        // A resting pointer sends no drag, but a release sends a last one before the drag ends.
        if (e.delta != Vector2(0, 0) || released)
          Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
      }
    }
  } else if (!e.pressed) {
    HandleEnterExit(r, hit);  // hovering
  }

  // When pressed and released arrive in one call, the press block has just run, so a tap within
  // one frame can still click.
  if (released && e.pressed) {
    Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(hit);
    // The null test matters: after a drag took the press away, two nulls would otherwise compare
    // equal.
    if (e.eligibleForClick && e.pointerPress && e.pointerPress.Get() == clickHandler)
      Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging && e.pointerDrag)
      Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the handlers, which read these fields through e.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    if (id != 0 || !Input::MousePresent()) {
      // A finger that lifts leaves everything it was over; a mouse stays where it is.
      HandleEnterExit(r, nullptr);
      e.pointerCurrentRaycast = nullptr;
    }
  }
}

void EventSystem::ProcessScroll(int id, Vector2 position, Vector2 delta) {
  PointerRecord& r = pointers_[id];
  r.data.pointerId = id;
  r.data.position = position;
  r.data.scrollDelta = delta;
  ExecuteHierarchy<IScrollHandler>(RaycastTop(position), [&](IScrollHandler& h) { h.OnScroll(r.data); });
  r.data.scrollDelta = {0, 0};
}

void EventSystem::OnFrameStart() {
  if (!readInput || !world_.GetService<Input>()) return;
  bool mouseSeen = false;
  for (const Touch& t : Input::Touches()) {
    mouseSeen |= t.fingerId == 0;
    ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                   t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
  }
  // Pointer 0 is handled here only when Input listed no touch for it, so it is never processed
  // twice in a frame.
  if (!mouseSeen && Input::MousePresent()) ProcessPointer(0, Input::MousePosition(), false, false);
  const Vector2 scroll = Input::MouseScrollDelta();
  if (scroll != Vector2(0, 0)) ProcessScroll(0, Input::MousePosition(), scroll);
  // Fingers that are gone leave no record behind.
  for (auto it = pointers_.begin(); it != pointers_.end();)
    it = it->first != 0 && !it->second.data.pressed ? pointers_.erase(it) : std::next(it);
}

}  // namespace engine
