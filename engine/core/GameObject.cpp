/*
 * Builds game objects and keeps their active state in step with the hierarchy. SetActive first
 * refreshes the cached flags down the tree and only then calls the world's Activate or Deactivate.
 * Both AddComponent forms end in Attach, which takes ownership and registers the component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Object* detail::FindRefTarget(GameObject* g, bool (*accepts)(Object*)) {
  if (!g) return nullptr;
  // The object itself wins over its components.
  if (accepts(g)) return g;
  for (auto& c : g->Components())
    if (!c->IsDestroying() && accepts(c.get())) return c.get();
  return nullptr;
}

GameObject::GameObject(World* world, std::string name)
    : world_(world), classes_(&world->classes_), name_(std::move(name)) {
  // The Transform bypasses Attach, so it is the first component and gets no Register call here.
  auto t = std::unique_ptr<Component>(new Transform());
  transform_ = static_cast<Transform*>(t.get());
  transform_->owner_ = this;
  transform_->classIndex_ = ComponentClasses::kTransform;
  components_.push_back(std::move(t));
}

int GameObject::Scene() const {
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  return t->gameObject()->scene_;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const Transform* t = transform_->Parent(); t; t = t->Parent()) {
    if (t->gameObject()->Scene() == kTemplateScene && !t->Parent()) break;  // hide the template store
    p = t->gameObject()->name_ + "/" + p;
  }
  return p;
}

bool GameObject::ParentActive() const {
  if (const Transform* p = transform_->Parent()) return p->gameObject()->activeInHierarchy_;
  // A root has no parent to ask; under the template scene SetActive(true) therefore leaves it
  // inactive.
  return scene_ != kTemplateScene;
}

void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>* changed) {
  const bool now = activeSelf_ && parentActive;
  // Children depend on their parent only through this flag, so when it stands, the subtree needs
  // no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    for (auto& c : components_) world_->MarkDue(*c);
  if (changed) changed->push_back(this);
  for (Transform* c : transform_->Children()) c->gameObject()->RefreshActive(now, changed);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  const bool was = activeInHierarchy_;
  RefreshActive(ParentActive(), nullptr);
  // Under an inactive parent only activeSelf_ changes, and the world has nothing to do.
  if (was == activeInHierarchy_) return;
  if (activeInHierarchy_) world_->Activate(*this);
  else world_->Deactivate(*this);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* t = ComponentRegistry::Find(typeName);
  if (!t) {
    Log::Error("[GameObject] Unknown component type: " + std::string(typeName));
    return nullptr;
  }
  return Attach(t->create());
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  world_->Register(raw);
  // This runs before the caller gets the pointer, so fields set on the returned component come too
  // late for it.
  if (activeInHierarchy_ && !pendingConstruction_ && !world_->IsConstructing()) world_->CallAwakeEnable(*raw);
  return raw;
}

}  // namespace engine
