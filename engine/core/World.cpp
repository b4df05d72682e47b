/*
 * Owns the game objects and drives their components through creation, waking, the frame phases and
 * destruction. Components sit in a flat array with a parallel byte of due phases, which the phase
 * loops scan; deleting one only empties its slot, so indexes hold until ProcessDestroys closes the
 * gaps at the end of the frame. Frame runs fixed steps, Update, LateUpdate, rendering and
 * end-of-frame work in that order, with the systems called after the components in the phases that
 * have both. Destroy marks and queues, while DestroyImmediate deletes at once.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// Visits parents before children with an explicit stack instead of recursion. When f returns
// false, the object's children are skipped; they are read after f has run, so changes f makes to
// them count.
template <class F>
void World::ForEachInSubtree(GameObject& root, F&& f) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!f(*g)) continue;
    auto& kids = g->transform_->children_;
    // Pushed in reverse so that the first child is popped, and so visited, first.
    for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]->gameObject());
  }
}

// Only the first world becomes current by itself; a later one has to be made current explicitly.
World::World(uint64_t seed) : random(seed) {
  if (!current_) current_ = this;
}

World::~World() {
  tearingDown_ = true;
  // Components still get OnDisable and OnDestroy, so that listeners unsubscribe.
  for (GameObject* root : AllRoots()) DestroyImmediate(root);
  // AllRoots leaves the template root out, so it is torn down separately.
  if (templateRoot_) DestroyImmediate(templateRoot_);
  objects_.clear();
  components_.clear();
  due_.clear();
  typeLists_.clear();
  owned_.clear();
  // Released last, so that callbacks during the teardown can still reach this world through Get().
  if (current_ == this) current_ = nullptr;
}

World& World::Get() {
  assert(current_ && "no current World");
  return *current_;
}

// --- objects ---

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto* g = new GameObject(this, std::move(name));
  g->worldIndex_ = objects_.size();
  objects_.emplace_back(g);
  ++liveObjects_;
  g->scene_ = activeScene_;
  // While a construction is open, the object is held back from Awake and OnEnable until
  // EndConstruction has the whole batch.
  if (constructing_ > 0) {
    g->pendingConstruction_ = true;
    constructed_.push_back(g);
  }
  if (parent) {
    // Linked directly rather than through SetParent: a new object has no world placement to keep,
    // and its transform starts out dirty.
    g->transform_->parent_ = parent;
    parent->children_.push_back(g->transform_);
  }
  g->RefreshActive(g->ParentActive(), nullptr);
  return g;
}

void World::Register(GameObject*) {}

void World::Register(Component* c) {
  classes_.Number(*c);
  if (c->classIndex_ == ComponentClasses::kTransform) return;  // transforms take no part in the loop
  // The same index is used in components_, in due_ and in the slots of the type lists, so the
  // three must change together.
  c->worldIndex_ = components_.size();
  components_.push_back(c);
  due_.push_back(kAllPhases);
  for (TypeList& list : typeLists_)
    if (list.converts && list.converts(classes_, c)) list.slots.push_back(c->worldIndex_);
}

void World::MarkDue(Component& c) {
  // The slot is checked against the component itself, because a transform has no slot here and a
  // deleted component's slot has been emptied.
  if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c)
    due_[c.worldIndex_] = static_cast<uint8_t>(kAllPhases & ~c.phaseless_);
}

// Returns the first index from i on whose byte has the phase bit, or n if there is none. With n =
// 20 and the first due byte at 13, bytes 0 to 7 are skipped as one word, the word at 8 stops the
// loop, and single steps lead from 8 to 13.
size_t World::NextDue(size_t i, size_t n, uint8_t phase) const {
  const uint8_t* due = due_.data();  // fetched afresh each time: the walk may add components
  // Copies the phase bit into each of the eight bytes: phase 2 becomes 0x0202020202020202. The
  // test asks only whether some byte matches, so byte order does not matter.
  const uint64_t mask = 0x0101010101010101ull * phase;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, due + i, sizeof word);
    if (word & mask) break;
  }
  while (i < n && !(due[i] & phase)) ++i;
  return i;
}

Transform* World::TemplateRoot() {
  if (!templateRoot_) {
    const int saved = activeScene_;
    // CreateGameObject takes the scene from activeScene_, so it is switched for this one call and
    // put back.
    activeScene_ = kTemplateScene;
    templateRoot_ = CreateGameObject("Templates");
    activeScene_ = saved;
    templateRoot_->activeSelf_ = false;
    templateRoot_->activeInHierarchy_ = false;
  }
  return templateRoot_->transform();
}

void World::EndConstruction() {
  assert(constructing_ > 0);
  // Constructions nest; only the outermost end wakes the batch.
  if (--constructing_ > 0) return;
  std::vector<GameObject*> batch;
  // Swapped out first, so that objects constructed inside an Awake below go into a fresh list and
  // not into the one being walked.
  batch.swap(constructed_);
  // All flags are cleared before the first Awake, so that one object's Awake can already activate
  // another object of the batch.
  for (GameObject* g : batch) g->pendingConstruction_ = false;
  for (GameObject* g : batch) {
    if (!g->activeInHierarchy_ || g->IsDestroying()) continue;
    // Goes by index and asks for the size each time, since Awake may add components to this
    // object.
    for (size_t i = 0; i < g->components_.size(); ++i) CallAwakeEnable(*g->components_[i]);
  }
}

// Awake runs once per component, even for a disabled one; OnEnable runs only if it is enabled and
// not yet told so. Calling this again for a component that is already up does nothing.
void World::CallAwakeEnable(Component& c) {
  if (c.IsDestroying() || c.classIndex_ == ComponentClasses::kTransform) return;
  GameObject* g = c.owner_;
  if (!g->activeInHierarchy_ || g->pendingConstruction_) return;
  if (!c.awoken_) {
    // Set before the call, so that a nested activation from inside Awake does not run it a second
    // time.
    c.awoken_ = true;
    MarkDue(c);
    c.Awake();
  }
  // Everything is tested again because Awake may have disabled, deactivated or destroyed the
  // component, or already caused its OnEnable.
  if (c.enabled_ && !c.enabledCalled_ && g->activeInHierarchy_ && !c.IsDestroying()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void World::Activate(GameObject& root) {
  // Parents wake before their children.
  ForEachInSubtree(root, [&](GameObject& g) {
    // Objects still under construction are left to EndConstruction, together with what lies below
    // them.
    if (!g.activeInHierarchy_ || g.pendingConstruction_) return false;
    for (size_t i = 0; i < g.components_.size(); ++i) CallAwakeEnable(*g.components_[i]);
    return true;
  });
}

// The caller must have cleared activeInHierarchy_ on the subtree first, as SetParent does through
// RefreshActive and DeleteObject does directly; otherwise the walk stops at the root.
void World::Deactivate(GameObject& root) {
  ForEachInSubtree(root, [&](GameObject& g) {
    if (g.activeInHierarchy_) return false;  // a child that is still active cannot be under an inactive one
    bool hadEnabled = false;
    for (size_t i = 0; i < g.components_.size(); ++i) {
      Component& c = *g.components_[i];
      // OnDisable goes only to components that had OnEnable. They stay awoken, so a later Activate
      // brings OnEnable without another Awake.
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        hadEnabled = true;
        c.OnDisable();
      }
    }
    if (hadEnabled || !g.pendingConstruction_) ForEachSystem([&](System& s) { s.OnObjectDeactivated(g); });
    return true;
  });
}

// Expects enabled_ to hold the new value already. On an inactive or unfinished object no callback
// runs here; Activate or EndConstruction delivers it later.
void World::ComponentEnabledChanged(Component& c) {
  if (c.enabled_) MarkDue(c);
  GameObject* g = c.owner_;
  if (!g->activeInHierarchy_ || g->pendingConstruction_) return;
  if (c.enabled_) {
    CallAwakeEnable(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

// Deletion waits for ProcessDestroys, so the object stays in memory for the rest of the frame. A
// second call for it, or one for a child of a destroyed object, returns at once because
// destroying_ is set.
void World::Destroy(Object* o) {
  if (!o || o->destroying_) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    // Lookups skip the whole subtree from now on.
    ForEachInSubtree(*g, [](GameObject& x) {
      x.destroying_ = true;
      for (auto& c : x.components_) c->destroying_ = true;
      return true;
    });
  } else if (dynamic_cast<Transform*>(o)) {
    Log::Error("[World] A Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  } else {
    o->destroying_ = true;
  }
  // The anchor is queued instead of the pointer, because the object may be deleted by other means
  // before its turn.
  destroyQueue_.push_back(o->GetAnchor());
}

void World::DestroyImmediate(Object* o) {
  if (!o) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) DeleteObject(g);
  else if (auto* c = dynamic_cast<Component*>(o)) {
    if (!dynamic_cast<Transform*>(c)) DeleteComponent(c);
  }
  compactNeeded_ = true;
}

// The order matters: OnDisable, then OnDestroy, then the systems, all while the component is whole
// and still on its object. Erasing it from the owner's list at the end frees it. A component that
// never woke gets no OnDestroy.
void World::DeleteComponent(Component* c) {
  GameObject* g = c->owner_;
  c->destroying_ = true;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  ForEachSystem([&](System& s) { s.OnComponentDestroyed(*c); });
  if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
    // Emptied, not erased: a phase loop may be walking the array, and other components' indexes
    // must stay valid.
    components_[c->worldIndex_] = nullptr;
    due_[c->worldIndex_] = 0;
  }
  auto& v = g->components_;
  // Searched for only now, since the callbacks above may have changed the list.
  auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
  compactNeeded_ = true;
}

void World::DeleteObject(GameObject* root) {
  // Collect the subtree first; callbacks below may change the hierarchy.
  std::vector<GameObject*> all;
  ForEachInSubtree(*root, [&](GameObject& g) {
    all.push_back(&g);
    return true;
  });
  for (GameObject* g : all) {
    g->destroying_ = true;
    for (auto& c : g->components_) c->destroying_ = true;
  }
  // Leave the active hierarchy: OnDisable on everything that was enabled.
  if (root->activeInHierarchy_) {
    // Cleared on the whole subtree before Deactivate, which skips objects that are still active.
    for (GameObject* g : all) g->activeInHierarchy_ = false;
    Deactivate(*root);
  }
  // Every OnDestroy in the subtree runs before the first object is freed, so components can still
  // reach one another across it.
  for (GameObject* g : all) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_) c->OnDestroy();
      ForEachSystem([&](System& s) { s.OnComponentDestroyed(*c); });
    }
  }
  if (Transform* p = root->transform_->parent_) std::erase(p->children_, root->transform_);
  root->transform_->parent_ = nullptr;
  for (GameObject* g : all) {
    for (auto& c : g->components_)
      if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c.get()) {
        components_[c->worldIndex_] = nullptr;
        due_[c->worldIndex_] = 0;
      }
    // Forgotten here, so that the next TemplateRoot() call makes a new one instead of returning a
    // freed object.
    if (g == templateRoot_) templateRoot_ = nullptr;
    --liveObjects_;
    if (g->worldIndex_ < objects_.size() && objects_[g->worldIndex_].get() == g) objects_[g->worldIndex_].reset();
  }
  compactNeeded_ = true;
}

void World::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<std::shared_ptr<detail::Anchor>> batch;
    batch.swap(destroyQueue_);
    // An object inside an earlier-deleted subtree is gone already: its anchor reads null.
    for (auto& a : batch)
      if (a->ptr) DestroyImmediate(a->ptr);
  }
  // Slots are renumbered only in this step, after the phase loops of the frame are done.
  // Components A, empty, B become A, B with moved = 0, SIZE_MAX, 1, and a type list holding 0, 1,
  // 2 becomes 0, 1. Order is kept, and kept never passes i, so packing in place overwrites no
  // unread entry.
  if (compactNeeded_) {
    std::erase_if(objects_, [](auto& p) { return !p; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    // Old slot -> new slot, for the lists of the lookups by type.
    std::vector<size_t> moved(components_.size(), SIZE_MAX);
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      due_[kept] = due_[i];
      components_[kept]->worldIndex_ = kept;
      moved[i] = kept++;
    }
    components_.resize(kept);
    due_.resize(kept);
    for (TypeList& list : typeLists_) {
      size_t n = 0;
      for (size_t slot : list.slots)
        if (moved[slot] != SIZE_MAX) list.slots[n++] = moved[slot];
      list.slots.resize(n);
    }
    compactNeeded_ = false;
  }
}

std::vector<GameObject*> World::Roots(int scene) const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g && !g->transform_->parent_ && g->scene_ == scene && g.get() != templateRoot_) out.push_back(g.get());
  return out;
}

std::vector<GameObject*> World::AllRoots() const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g && !g->transform_->parent_ && g.get() != templateRoot_) out.push_back(g.get());
  return out;
}

void World::MoveToScene(GameObject& root, int scene) {
  // Only a root carries its own scene here, so a child is detached first and keeps its world
  // placement.
  if (root.transform_->parent_) root.transform_->SetParent(nullptr, true);
  root.scene_ = scene;
}

// A plain name matches an active object at any depth. In a path such as "A/B/C", A must be a root
// and "B/C" is looked up below it; if that fails, later roots named A are tried too.
GameObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& g : objects_) {
    if (!g || g->destroying_ || !g->activeInHierarchy_ || g->Scene() == kTemplateScene) continue;
    if (slash == std::string_view::npos) {
      if (g->name_ == head) return g.get();
    } else if (!g->transform_->parent_ && g->name_ == head) {
      if (Transform* t = g->transform_->Find(path.substr(slash + 1)); t && t->gameObject()->activeInHierarchy_)
        return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& g : objects_)
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) return g.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& g : objects_)
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g.get());
  return out;
}

// --- the frame ---

void World::Frame(float realDelta) {
  current_ = this;
  time.BeginFrame(realDelta);
  ForEachSystem([](System& s) { s.OnFrameStart(); });
  RunFixedSteps();
  RunUpdate();
  RunLateUpdate();
  RunRender();
  RunEndOfFrame();
}

template <uint8_t Phase>
void World::RunPhase() {
  // Fixed at the start: components added during the walk wait for a later pass. The array does not
  // shrink meanwhile, because deletion only empties slots.
  const size_t n = components_.size();
  for (size_t i = NextDue(0, n, Phase); i < n; i = NextDue(i + 1, n, Phase)) {
    Component* c = components_[i];
    if constexpr (Phase == kLateUpdatePhase) {
      if (c && !c->started_) continue;  // starts in the fixed step or Update; its bit stays
    }
    if (!IsDue(c, i, Phase)) continue;
    if constexpr (Phase == kLateUpdatePhase) {
      c->LateUpdate();
    } else {
      if (!c->started_) {
        c->started_ = true;
        c->Start();
        // Start may have deleted the component, so the slot is tested before c is touched again;
        // one that switched itself off misses this update.
        if (!components_[i] || !c->IsActiveAndEnabled()) continue;
      }
      if constexpr (Phase == kFixedUpdatePhase) c->FixedUpdate();
      else c->Update();
    }
  }
}

void World::RunFixedSteps() {
  // Leftover time carries over to the next frame. With 1/60 s frames and 0.02 s steps, the first
  // frame runs no step and the next five run one each, the sixth ending near 0, where the
  // tolerance decides.
  fixedAccumulator_ += time.deltaTime;
  const float frameDelta = time.deltaTime;
  // A small tolerance, so that a 1/60 frame with 0.02 steps does not drift by rounding.
  while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && time.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    time.inFixedStep = true;
    // During a step, deltaTime reads as the step length; the frame's value is put back afterwards
    // for Update.
    time.deltaTime = time.fixedDeltaTime;
    RunPhase<kFixedUpdatePhase>();
    ForEachSystem([](System& s) { s.OnFixedStep(); });
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
  }
}

void World::RunUpdate() {
  RunPhase<kUpdatePhase>();
  ForEachSystem([](System& s) { s.OnUpdate(); });
}

void World::RunLateUpdate() {
  RunPhase<kLateUpdatePhase>();
  ForEachSystem([](System& s) { s.OnLateUpdate(); });
}

void World::RunRender() {
  ForEachSystem([](System& s) { s.OnRender(); });
}

void World::RunEndOfFrame() {
  ForEachSystem([](System& s) { s.OnEndOfFrame(); });
  // Deletion sits between the two notices: in OnEndOfFrame the doomed objects still exist, in
  // OnFrameEnd they are gone and the slots are packed.
  ProcessDestroys();
  ForEachSystem([](System& s) { s.OnFrameEnd(); });
}

void World::Pause(bool paused) {
  ForEachSystem([&](System& s) { s.OnPause(paused); });
}

// Tells the systems and raises a flag; it does not itself stop the frame in progress.
void World::Quit() {
  ForEachSystem([](System& s) { s.OnQuit(); });
  quitRequested_ = true;
}

void World::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  // The stable sort keeps systems of equal Order() in the sequence they were added. Null entries
  // sort to the end, so Order() is never called on one.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) {
    if (!a || !b) return a != nullptr;
    return a->Order() < b->Order();
  });
}

void World::RemoveSystem(System* s) { std::erase(systems_, s); }

}  // namespace engine
