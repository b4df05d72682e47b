#pragma once
// World: owns every object, runs the game loop's phases in the engine's fixed order and holds the
// engine services (the service locator of this engine). One world is "current" at a time; static
// helpers of game code reach the engine through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentClasses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

// An engine module that takes part in the frame (physics, routines, tweens, camera, prefs...).
// Within a phase, systems run in ascending Order().
class System {
 public:
  virtual ~System() = default;
  virtual int Order() const { return 0; }
  virtual void OnFrameStart() {}   // input
  virtual void OnFixedStep() {}    // after the components' FixedUpdate: physics and triggers
  virtual void OnUpdate() {}       // after the components' Update: routines, tweens
  virtual void OnLateUpdate() {}   // after the components' LateUpdate: followers, camera brain
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}   // before deferred destroys: end-of-frame routines
  virtual void OnFrameEnd() {}     // after deferred destroys: preference flush
  // An object left the active hierarchy (deactivated, or about to be destroyed).
  virtual void OnObjectDeactivated(GameObject&) {}
  virtual void OnComponentDestroyed(Component&) {}
  virtual void OnPause(bool) {}
  virtual void OnQuit() {}
};

// Resolves asset references while loading (installed by the resources module).
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;
  virtual std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type) = 0;
  virtual GameObject* LoadTemplate(std::string_view path) = 0;
};

constexpr int kTemplateScene = -2;  // template objects: kept inactive, never updated

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return current_; }
  static World& Get();  // Current(), which must exist
  void MakeCurrent() { current_ = this; }

  Time time;
  Random random;
  Screen screen;

  // --- objects ---
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Copies `original` and its children with their components' fields. References that point
  // inside the copied hierarchy are redirected to the copy. The copy keeps the original's local
  // placement under `parent`.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  template <class T>
  T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject* g = Instantiate(*originalComponent.gameObject(), parent);
    return g ? g->template GetComponent<T>() : nullptr;
  }
  // Deferred to the end of the frame. Destroying an object destroys its children.
  void Destroy(Object* o);
  void Destroy(const RefBase& r) { Destroy(r.GetObject()); }
  // At once; for scene unloading and teardown, never from inside a component callback of o.
  void DestroyImmediate(Object* o);

  // Objects under construction receive no Awake until EndConstruction (loaders fill fields first).
  void BeginConstruction() { ++constructing_; }
  void EndConstruction();
  bool IsConstructing() const { return constructing_ > 0; }

  // New roots go to the active scene.
  int ActiveScene() const { return activeScene_; }
  void SetActiveScene(int scene) { activeScene_ = scene; }
  std::vector<GameObject*> Roots(int scene) const;
  std::vector<GameObject*> AllRoots() const;
  void MoveToScene(GameObject& root, int scene);
  size_t ObjectCount() const { return liveObjects_; }
  // The template store: an inactive root that template hierarchies hang under.
  Transform* TemplateRoot();

  GameObject* Find(std::string_view name) const;  // an active root or descendant by name or path
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Lookups by type go through a list per asked-for type of the components that convert to it,
  // in update order, so they cost what they find, not the world's size. An object active in the
  // hierarchy is never in the template store, so only lookups that include inactive objects ask
  // for the scene.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (size_t slot : ListOf<T>())
      if (Component* c = components_[slot]; Matches(c, includeInactive)) return classes_.Cast<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (size_t slot : ListOf<T>())
      if (Component* c = components_[slot]; Matches(c, includeInactive)) out.push_back(classes_.Cast<T>(c));
    return out;
  }

  // --- the frame ---
  // One whole frame of `realDelta` seconds: input, fixed steps, Update, systems, LateUpdate,
  // render, end of frame.
  void Frame(float realDelta);
  // The phases, for tests that step them one by one.
  void RunFixedSteps();
  void RunUpdate();
  void RunLateUpdate();
  void RunRender();
  void RunEndOfFrame();
  void Pause(bool paused);
  void Quit();  // systems save; the app then leaves its loop
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // --- services and systems ---
  void AddSystem(System* s);  // not owned
  void RemoveSystem(System* s);
  template <class T>
  void SetService(T* service) {
    const size_t slot = detail::TypeSlot<std::remove_cv_t<T>>();
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = service;
  }
  template <class T>
  T* GetService() const {
    const size_t slot = detail::TypeSlot<std::remove_cv_t<T>>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }
  // Owned services live as long as the world and go after its objects.
  template <class T, class... A>
  T& Emplace(A&&... args) {
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *p;
    SetService<T>(&ref);
    owned_.push_back(std::shared_ptr<void>(std::move(p)));
    return ref;
  }
  void SetAssetResolver(AssetResolver* r) { resolver_ = r; }
  AssetResolver* GetAssetResolver() const { return resolver_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(GameObject* g);
  void Register(Component* c);
  void Activate(GameObject& g);            // Awake/OnEnable down the hierarchy
  void Deactivate(GameObject& g);          // OnDisable down the hierarchy
  void ComponentEnabledChanged(Component& c);
  void CallAwakeEnable(Component& c);
  // The component may have become due for the walk: it woke, was enabled or its object became
  // active in the hierarchy. Sets its walk bits again (less the phases it leaves to the base).
  void MarkDue(Component& c);
  // The first slot from `i` below `n` whose walk bits hold `phase`; `n` when there is none.
  size_t NextDue(size_t i, size_t n, uint8_t phase) const;
  static constexpr uint8_t kUpdatePhase = Component::kNoUpdate, kFixedUpdatePhase = Component::kNoFixedUpdate,
                           kLateUpdatePhase = Component::kNoLateUpdate,
                           kAllPhases = kUpdatePhase | kFixedUpdatePhase | kLateUpdatePhase;
  // Whether the walk calls the component in slot `i` in `phase`; clears the bits it finds stale.
  bool IsDue(Component* c, size_t i, uint8_t phase) {
    if (!c) {
      due_[i] = 0;
      return false;
    }
    if (c->started_ && (c->phaseless_ & phase)) {
      due_[i] = static_cast<uint8_t>(due_[i] & ~phase);
      return false;
    }
    if (c->IsDestroying() || !c->enabled_ || !c->owner_->activeInHierarchy_ || !c->awoken_) {
      due_[i] = 0;
      return false;
    }
    return true;
  }
  // The one test of the lookups by type: live, and active (or, with includeInactive, anywhere
  // but the template store).
  static bool Matches(const Component* c, bool includeInactive) {
    return c && !c->IsDestroying() &&
           (includeInactive ? c->gameObject()->Scene() != kTemplateScene : c->IsActiveAndEnabled());
  }
  // The slots of the components that convert to T, ascending; built on the first lookup of T,
  // then kept as components come and go.
  template <class T>
  const std::vector<size_t>& ListOf() const {
    const size_t slot = detail::TypeSlot<T>();
    if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
    TypeList& list = typeLists_[slot];
    if (!list.converts) {
      list.converts = [](ComponentClasses& classes, Component* c) { return classes.Converts<T>(c); };
      for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && list.converts(classes_, components_[i])) list.slots.push_back(i);
    }
    return list.slots;
  }
  // f(g) for root and its descendants, parents before children, children in order; f returns
  // whether to go below g. Children are read after f(g), which may change them.
  template <class F>
  static void ForEachInSubtree(GameObject& root, F&& f);
  // One phase's walk over the components: FixedUpdate, Update or LateUpdate.
  template <uint8_t Phase>
  void RunPhase();
  void DeleteObject(GameObject* g);
  void DeleteComponent(Component* c);
  void ProcessDestroys();
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i)
      if (systems_[i]) f(*systems_[i]);
  }

  static inline World* current_ = nullptr;

  struct TypeList {
    bool (*converts)(ComponentClasses&, Component*) = nullptr;  // null until the list is built
    std::vector<size_t> slots;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;  // holes are compacted at frame end
  size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // update order; holes are compacted at frame end
  // Parallel to components_: for each slot, the phases (Component::kNo* bits) the walk may have to
  // call it in. A bit is set again whenever the component may have become due and cleared by the
  // walk when it finds the component is not, so the walk touches only the slots with a bit set
  // and skips the rest (templates, parked pool objects, disabled components) eight at a time,
  // in the same order and with the same checks as before.
  std::vector<uint8_t> due_;
  mutable ComponentClasses classes_;
  mutable std::vector<TypeList> typeLists_;  // by type slot; caches of the lookups by type
  std::vector<std::shared_ptr<detail::Anchor>> destroyQueue_;
  std::vector<System*> systems_;
  std::vector<void*> services_;  // by type slot: a lookup is an index, not a hash of the type's name
  std::vector<std::shared_ptr<void>> owned_;
  AssetResolver* resolver_ = nullptr;
  GameObject* templateRoot_ = nullptr;
  int activeScene_ = 0;
  int constructing_ = 0;
  std::vector<GameObject*> constructed_;
  double fixedAccumulator_ = 0;
  bool compactNeeded_ = false;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
