#pragma once
// Component: behaviour attached to a GameObject (the component pattern). The world calls, in
// order: Awake when first active, OnEnable on activation, Start once before the first Update,
// FixedUpdate at each fixed step, Update and LateUpdate each frame, OnDisable on deactivation
// and OnDestroy at the end of the frame it was destroyed in.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

class ComponentClasses;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

  // Registered type name ("FishTankR"), or the C++ type name when unregistered.
  std::string_view TypeName() const;

  // dynamic_cast<T*>(this), answered from the world's table of component classes once this
  // component's class has been asked about; for lookups over many components.
  template <class T>
  T* As();

  // Lookups on the owning object, for brevity in game code.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Lists the editor fields. Components without editor fields need not override.
  virtual void VisitFields(FieldVisitor&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The bodies of these three mark the component as having nothing to do in that phase, so the
  // world's walk skips it from then on. Overrides therefore never call them.
  virtual void Update() { phaseless_ |= kNoUpdate; }
  virtual void FixedUpdate() { phaseless_ |= kNoFixedUpdate; }
  virtual void LateUpdate() { phaseless_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class ComponentClasses;
  friend class World;
  friend class GameObject;
  static constexpr uint32_t kNoClass = UINT32_MAX;
  GameObject* owner_ = nullptr;
  uint32_t classIndex_ = kNoClass;  // its class's number in the world's ComponentClasses
  size_t worldIndex_ = SIZE_MAX;  // slot in the world's update list
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
  uint8_t phaseless_ = 0;  // the phases this component's type leaves to the base
};

}  // namespace engine
