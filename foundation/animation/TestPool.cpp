/*
 * Polls two keys each frame and passes a press on to the pool or the point bar; a key whose
 * references are unset does nothing.
 */
#include "foundation/animation/TestPool.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "foundation/common/PoolObjects.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(TestPool);

void TestPool::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "effect", effect);
  engine::Field(v, "pointBar", pointBar);
  engine::Field(v, "pointStart", pointStart);
}

void TestPool::Update() {
  // Ins() is null in a scene without a pool.
  if (engine::Input::GetKeyDown(engine::KeyCode::E) && effect)
    if (PoolObjects* pool = PoolObjects::Ins()) pool->Spawn(effect.Get());
  if (engine::Input::GetKeyDown(engine::KeyCode::G) && pointBar && pointStart)
    pointBar->Get(3, pointStart->Position());
}

}  // namespace KeloExtension::Animation
