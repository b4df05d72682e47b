/*
 * Each spawn restores the alpha and chains two tweens, a wait and then a fade, whose end recycles
 * the print; with the default times that takes two seconds.
 */
#include "game/player/FootPrintR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(FootPrintR);

void FootPrintR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "timeStay", timeStay);
  engine::Field(v, "timeFade", timeFade);
  engine::Field(v, "originalAlpha", originalAlpha);
  engine::Field(v, "sr", sr);
}

void FootPrintR::OnSpawn() {
  RecylableObject::OnSpawn();
  if (!sr) sr = GetComponent<engine::SpriteRenderer>();
  // A reused print must not keep tweens from its previous use.
  StopFade();
  if (!sr) return;
  sr->SetAlpha(originalAlpha);
  engine::SpriteRenderer* s = sr.Get();
  stay_ = engine::Tweens::DelayedCall(timeStay, [this, s] {
            fade_ = engine::Tweens::Fade(s, 0.0f, timeFade).OnComplete([this] { Recyle(); }).SetLink(this);
          }, true).SetLink(this);
}

void FootPrintR::Recyle() {
  // Stopped first, so no pending tween can recycle the print again once it is back in the pool.
  StopFade();
  RecylableObject::Recyle();
}

void FootPrintR::StopFade() {
  if (stay_.IsActive()) stay_.Kill();
  if (fade_.IsActive()) fade_.Kill();
  stay_ = {};
  fade_ = {};
}
