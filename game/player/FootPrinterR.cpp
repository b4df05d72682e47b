/*
 * Registers Print for an animation event and spawns a pooled footprint when it fires.
 */
#include "game/player/FootPrinterR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "foundation/common/PoolObjects.h"

ENGINE_COMPONENT(FootPrinterR);

void FootPrinterR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "eventKey", eventKey);
  engine::Field(v, "printPos", printPos);
  engine::Field(v, "footPrint", footPrint);
  engine::Field(v, "caller", caller);
  engine::Field(v, "trigger", trigger);
  engine::Field(v, "isActiving", isActiving);
}

void FootPrinterR::Awake() {
  if (!trigger) trigger = GetComponentInParent<AnimationEventTriggerR>(true);
  // The token is kept because OnDestroy needs it to remove this callback, which captures this.
  if (trigger) token_ = trigger->RegisterEvent(eventKey, [this] { Print(); });
}

void FootPrinterR::OnDestroy() {
  if (trigger) trigger->UnregisterEvent(eventKey, token_);
}

void FootPrinterR::Print() {
  // The active flag is tested first, so steps taken while inactive do not use up the throttle.
  if (!isActiving || !caller.Call()) return;
  auto* pool = KeloExtension::PoolObjects::Ins();
  if (!pool || !footPrint) return;
  engine::Transform* at = printPos ? printPos.Get() : transform();
  // Rotation comes from this object even when printPos supplies the position.
  pool->Spawn(footPrint.Get(), at->Position(), transform()->Rotation());
}
