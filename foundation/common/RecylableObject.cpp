/*
 * Puts an object back into the scene's pool, on request or by timer. The pool calls OnSpawn, which
 * may start the timer routine; that ends in Recyle, which passes the object to
 * PoolObjects::Destroy.
 */
#include "foundation/common/RecylableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/routine/RoutineSystem.h"
#include "foundation/common/PoolObjects.h"

namespace KeloExtension {

ENGINE_COMPONENT(RecylableObject);

void RecylableObject::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "isAutoRecyle", isAutoRecyle);
  engine::Field(v, "timeAutoRecyle", timeAutoRecyle);
  engine::Field(v, "poolName", poolName);
}

const std::string& RecylableObject::PoolName() const {
  // The fallback follows the object's current name, so renaming an object without a poolName
  // changes its pool.
  return poolName.empty() ? gameObject()->name() : poolName;
}

void RecylableObject::OnSpawn() {
  if (isAutoRecyle) engine::StartRoutine(this, IEAutoRecyle());
}

void RecylableObject::Recyle() {
  if (PoolObjects* pool = PoolObjects::Ins()) {
    pool->Destroy(this);
    return;
  }
  // Without a pool the object can at least leave the scene's view.
  engine::Log::Warning("[RecylableObject] " + gameObject()->Path() +
                       ": no PoolObjects in the scene, deactivated instead");
  gameObject()->SetActive(false);
}

engine::Routine RecylableObject::IEAutoRecyle() {
  co_await engine::Seconds{timeAutoRecyle};
  // A virtual call, so a subclass's own tidying runs on timed recycling too.
  Recyle();
}

}  // namespace KeloExtension
