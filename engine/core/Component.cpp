/*
 * Answers a component's questions about its surroundings through owner_. The transform and world
 * accessors need an owner, while the enabled checks also work before one is set.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Told after enabled_ has changed, so the world sees the new value; setting the same value again
  // sends nothing.
  if (owner_) owner_->world().ComponentEnabledChanged(*this);
}

std::string_view Component::TypeName() const {
  if (const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(*this)))) return t->name;
  return typeid(*this).name();
}

}  // namespace engine
