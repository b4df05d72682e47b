/*
 * Holds a node of the scene graph: its own switch and cached active state, its components and the
 * lookups over them. Typed lookups go through Component::As, which consults the world's cast
 * table, and pass over components being destroyed. Searches downwards share one breadth-first
 * walk, while searches upwards follow the Transform's parents. Component's own lookup templates
 * are defined at the end, where GameObject is a complete type.
 */
#pragma once
// GameObject: a named node of the scene graph with a Transform and components.
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentClasses.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform* transform() const { return transform_; }
  World& world() const { return *world_; }
  int Scene() const;  // the scene of its root
  // "Root/Child/Leaf", for messages.
  std::string Path() const;

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
  }
  Component* AddComponent(std::string_view typeName);  // through the registry; null if unknown
  // Takes ownership; the returned pointer is valid only as long as this object keeps the
  // component.
  Component* Attach(std::unique_ptr<Component> c);

  // Includes components being destroyed, so callers that must not see them check IsDestroying.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // T may be a component type or an interface that components implement.
  template <class T>
  T* GetComponent() const {
    // Scans in stored order, so the first match wins when several components convert to T.
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroying())
        if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
  }
  // This object, then its descendants breadth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitBreadthFirst(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      // False ends the walk at the first match, which is therefore on the shallowest level that
      // has one.
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitBreadthFirst(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject* g = t->gameObject();
      // Steps over an inactive object instead of stopping, because an inactive child can still
      // have active ancestors.
      if (!includeInactive && !g->ActiveInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Component;  // its As() reads the world's classes
  GameObject(World* world, std::string name);

  // Calls f level by level until it returns false. With A above B and C, and D under B, the order
  // is A, B, C, D. Unless includeInactive is set, an inactive start visits nothing and an inactive
  // child hides its whole subtree.
  template <class F>
  void VisitBreadthFirst(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    std::deque<const GameObject*> queue{this};
    while (!queue.empty()) {
      const GameObject* g = queue.front();
      queue.pop_front();
      if (!f(*g)) return;
      for (Transform* c : g->transform_->Children()) {
        const GameObject* cg = c->gameObject();
        if (includeInactive || cg->activeInHierarchy_) queue.push_back(cg);
      }
    }
  }
  // Recomputes activeInHierarchy down the tree; collects the objects whose state changed.
  void RefreshActive(bool parentActive, std::vector<GameObject*>* changed);
  bool ParentActive() const;

  World* world_;
  // Kept beside world_ because World is only declared in this header, and As() needs the table
  // itself.
  ComponentClasses* classes_;  // the world's
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed in the world
  int scene_ = 0;                   // meaningful on roots
  // While set, Attach registers new components but does not call CallAwakeEnable on them.
  bool pendingConstruction_ = false;
  size_t worldIndex_ = SIZE_MAX;
  // Not a second owner: the Transform belongs to the first entry of components_.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::As() {
  // Until Attach or the constructor sets owner_ there is no table to reach, so the plain cast
  // answers.
  return owner_ ? owner_->classes_->Cast<T>(this) : dynamic_cast<T*>(this);
}
template <class T>
T* Component::GetComponent() const {
  // Unlike As(), this and the three lookups below need owner_ set, so a component's constructor
  // must not call them.
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
