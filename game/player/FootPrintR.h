#pragma once
// FootPrintR: a pooled footprint in the sand that stays a moment, fades out and goes back.
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/common/RecylableObject.h"

class FootPrintR : public KeloExtension::RecylableObject {
 public:
  float timeStay = 1;
  float timeFade = 1;
  float originalAlpha = 1;
  engine::Ref<engine::SpriteRenderer> sr;  // the one on this object when left empty

  void OnSpawn() override;
  void Recyle() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StopFade();
  engine::Tween stay_, fade_;
};
