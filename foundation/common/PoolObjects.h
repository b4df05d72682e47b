#pragma once
// PoolObjects: the scene's object pool, one oldest-first queue of parked objects per pool name.
#include <deque>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/common/RecylableObject.h"
#include "foundation/common/Singleton.h"

namespace KeloExtension {

class PoolObjects : public Singleton<PoolObjects> {
 public:
  // A parked object stays where it was parked (under the pool); a new one appears at the
  // template's own position at the scene root. Null when the pool holds a different type
  // under the template's pool name (that object goes back to its queue).
  template <class T>
  T* Spawn(T* tmpl) {
    return As<T>(GetNewObject(tmpl));
  }
  // Under `parent` (or whatever parent it has when null), at local zero position and rotation.
  template <class T>
  T* Spawn(T* tmpl, engine::Transform* parent) {
    RecylableObject* obj = GetNewObject(tmpl);
    if (obj) PlaceUnder(*obj, parent);
    return As<T>(obj);
  }
  template <class T>
  T* Spawn(T* tmpl, const engine::Vector3& position) {
    RecylableObject* obj = GetNewObject(tmpl);
    if (obj) obj->transform()->SetPosition(position);
    return As<T>(obj);
  }
  template <class T>
  T* Spawn(T* tmpl, const engine::Vector3& position, const engine::Quaternion& rotation) {
    RecylableObject* obj = GetNewObject(tmpl);
    if (obj) obj->transform()->SetPositionAndRotation(position, rotation);
    return As<T>(obj);
  }

  // A parked object of the template's pool, or a new copy; active, out of the pool, OnSpawn run.
  RecylableObject* GetNewObject(RecylableObject* tmpl);
  // Parks the object: inactive, under the pool's object, last in its queue. Twice is once.
  void Destroy(RecylableObject* obj);
  void Enqueue(RecylableObject* obj);
  // The oldest parked object of that pool that still exists; null when there is none.
  RecylableObject* Dequeue(const std::string& poolName);

 private:
  template <class T>
  T* As(RecylableObject* obj) {
    static_assert(std::is_base_of_v<RecylableObject, T>, "pooled types derive from RecylableObject");
    if (!obj) return nullptr;
    if (T* typed = dynamic_cast<T*>(obj)) return typed;
    RefuseType(*obj, typeid(T));
    return nullptr;
  }
  void RefuseType(RecylableObject& obj, const std::type_info& wanted);
  static void PlaceUnder(RecylableObject& obj, engine::Transform* parent);

  std::unordered_map<std::string, std::deque<engine::Ref<RecylableObject>>> instantiatedObjects;
};

}  // namespace KeloExtension
