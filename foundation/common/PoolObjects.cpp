/*
 * Hands out pooled objects and takes them back. A request looks in the queue named by the
 * template's PoolName and copies the template when no usable object is parked; Destroy parks an
 * object in the queue for its own PoolName. The isInPool_ flag, flipped on both paths, keeps
 * Destroy from queueing an object twice.
 */
#include "foundation/common/PoolObjects.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace KeloExtension {

ENGINE_COMPONENT(PoolObjects);

namespace {

const engine::LogChannel kLog{"[PoolObjects] "};

bool Gone(const RecylableObject* o) { return !o || o->IsDestroying() || o->gameObject()->IsDestroying(); }

// The copy's counterpart of the template's component.
RecylableObject* Counterpart(engine::GameObject& copy, const RecylableObject& tmpl) {
  // Exact type match: a component of a derived class does not count, which also makes the
  // static_cast valid.
  for (auto& c : copy.Components())
    if (typeid(*c) == typeid(tmpl)) return static_cast<RecylableObject*>(c.get());
  return nullptr;
}

std::string TypeLabel(const std::type_info& type) {
  const engine::ComponentType* t = engine::ComponentRegistry::Find(std::type_index(type));
  return t ? t->name : type.name();
}

}  // namespace

RecylableObject* PoolObjects::GetNewObject(RecylableObject* tmpl) {
  if (Gone(tmpl)) {
    kLog.Error("Spawn: the template is missing");
    return nullptr;
  }
  const std::string name = tmpl->PoolName();
  RecylableObject* obj = Dequeue(name);
  if (!obj) {
    engine::World& w = tmpl->world();
    // One batch, so the copy wakes with its pool name already set.
    w.BeginConstruction();
    engine::GameObject* copy = w.Instantiate(*tmpl->gameObject());
    obj = Counterpart(*copy, *tmpl);
    // When the template has no poolName, the copy would otherwise be queued under its own object
    // name.
    if (obj) obj->SetPoolName(name);
    // Closed before the failure check, so neither outcome leaves the batch open.
    w.EndConstruction();
    if (!obj) {
      kLog.Error("Spawn: the copy of " + tmpl->gameObject()->Path() + " has no " + TypeLabel(typeid(*tmpl)) +
                 " (is it registered?)");
      w.Destroy(copy);
      return nullptr;
    }
  }
  obj->gameObject()->SetActive(true);
  // Cleared before OnSpawn: with the flag still set, a Recyle from inside OnSpawn would be ignored
  // by Destroy.
  obj->isInPool_ = false;
  obj->OnSpawn();
  return obj;
}

void PoolObjects::Destroy(RecylableObject* obj) {
  if (Gone(obj) || obj->IsInPool()) return;
  // Marked first: anything that recycles again from OnDisable finds it parked already.
  obj->isInPool_ = true;
  obj->gameObject()->SetActive(false);
  obj->transform()->SetParent(transform());
  Enqueue(obj);
}

void PoolObjects::Enqueue(RecylableObject* obj) {
  if (!obj) return;
  // Keyed by the name at parking time; the first object of a name creates its queue.
  instantiatedObjects[obj->PoolName()].emplace_back(obj);
}

RecylableObject* PoolObjects::Dequeue(const std::string& poolName) {
  auto it = instantiatedObjects.find(poolName);
  if (it == instantiatedObjects.end()) return nullptr;
  auto& queue = it->second;
  while (!queue.empty()) {
    RecylableObject* o = queue.front().Get();
    queue.pop_front();
    if (!Gone(o)) return o;  // a parked object destroyed by someone else is dropped
  }
  return nullptr;
}

void PoolObjects::RefuseType(RecylableObject& obj, const std::type_info& wanted) {
  kLog.Error("Spawn: pool \"" + obj.PoolName() + "\" gave " + obj.gameObject()->Path() + ", a " +
             TypeLabel(typeid(obj)) + ", not a " + TypeLabel(wanted) + "; give the templates different names");
  // GetNewObject has already cleared the flag, so Destroy parks the object again instead of
  // returning early.
  Destroy(&obj);
}

void PoolObjects::PlaceUnder(RecylableObject& obj, engine::Transform* parent) {
  engine::Transform* t = obj.transform();
  if (parent) t->SetParent(parent);
  t->SetLocalPosition(engine::Vector3(0.0f));
  t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

}  // namespace KeloExtension
