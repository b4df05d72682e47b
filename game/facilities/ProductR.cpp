/*
 * Gives a pooled item its placement, its motion and its way to a collector. Init() places it after
 * a spawn; CollectBy() parents it to the collector, runs the OnPlayerCollect() hook, then jumps it
 * to the collect point, and each path ends in Recyle(). Transformer() keeps the motion helper once
 * found, and its callers must handle null.
 */
#include "game/facilities/ProductR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManagerR.h"
#include "game/player/FisherManR.h"

ENGINE_COMPONENT(ProductR);

using KeloExtension::Animation::TransformerR;

void ProductR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "value", value);
}

TransformerR* ProductR::Transformer() {
  if (!transformer_) transformer_ = GetComponent<TransformerR>();
  if (!transformer_ && !warnedNoTransformer_) {
    warnedNoTransformer_ = true;
    engine::Log::Warning("[ProductR] " + gameObject()->Path() + ": no TransformerR; the item is placed without motion");
  }
  return transformer_.Get();
}

void ProductR::Init(const engine::Vector3& startPosition, const engine::Vector3& startRotation) {
  engine::Transform* t = transform();
  t->SetPosition(startPosition);
  t->SetLocalEulerAngles(startRotation);
  t->SetLocalScale(engine::Vector3(1.0f));
  if (TransformerR* motion = Transformer()) motion->ScaleUp();
}

void ProductR::CollectBy(FisherManR* collector) {
  // With nobody to collect it, the item goes back without OnPlayerCollect(), so no value is
  // credited.
  if (!collector) {
    Recyle();
    return;
  }
  if (GameManagerR* game = GameManagerR::Ins()) game->Vibrate();
  engine::Transform* holder = collector->transform();
  transform()->SetParent(holder);
  OnPlayerCollect();
  // The jump runs in the collector's local space, so the item keeps up with a moving collector;
  // without a collect point it heads for the collector's origin.
  const engine::Vector3 target =
      collector->collectPosition ? holder->InverseTransformPoint(collector->collectPosition->Position()) : engine::Vector3(0);
  engine::Ref<ProductR> self = this;
  auto land = [self] {
    if (self) self->Recyle();
  };
  if (TransformerR* motion = Transformer()) motion->LocalJump(target, CollectJumpTime, CollectJumpForce, land);
  else land();
}
