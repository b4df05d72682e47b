#pragma once
// ProductR: a pooled item that carries a value (money, or the worth of a product) and flies
// about through its motion helper: onto stacks, into zones, into the player.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/common/RecylableObject.h"

class FisherManR;

class ProductR : public KeloExtension::RecylableObject {
 public:
  static constexpr float CollectJumpTime = 0.3f;
  static constexpr float CollectJumpForce = 1;

  int Value() const { return value; }
  void SetValue(int v) { value = v; }
  // The motion helper on the same object (null, and logged once, when it has none).
  KeloExtension::Animation::TransformerR* Transformer();

  // At the world position, with the local Euler angles, local scale 1, popping in.
  virtual void Init(const engine::Vector3& startPosition, const engine::Vector3& startRotation);
  // The item has been handed to a collecting character.
  virtual void OnPlayerCollect() {}
  // The character's collect: a light vibration, the item becomes its child, OnPlayerCollect runs,
  // then it jumps to the character's collect point in 0.3 s and goes back to the pool.
  void CollectBy(FisherManR* collector);

  void VisitFields(engine::FieldVisitor& v) override;

  int value = 0;

 protected:
  void Awake() override { Transformer(); }

 private:
  engine::Ref<KeloExtension::Animation::TransformerR> transformer_;
  bool warnedNoTransformer_ = false;
};
