#pragma once
// EnvirontmentCheckerR: short downward probes that tell every frame whether the character stands
// on ground, floats on the sea or is in the air, with an event for each change and each frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class EnvirontmentCheckerR : public engine::Component {
 public:
  engine::Ref<engine::Transform> raycastPoint;
  bool canCheckGround = true, canCheckSea = true, canCheckAir = true;
  int groundLayerMask = 1 << 13;
  int seaLayerMask = 1 << 11;
  float raycastDistance = 0.7f;
  bool IsOnGround = false, IsOnSea = false, IsOnSand = false, IsOnAir = false;

  engine::Event<> OnGround, OnEnterGround, OnExitGround;
  engine::Event<> OnSea, OnEnterSea, OnExitSea;
  engine::Event<> OnAir, OnEnterAir, OnExitAir;

  // One round of probes; Update runs it every frame.
  void Check();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Update() override { Check(); }
};
