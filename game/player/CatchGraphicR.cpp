/*
 * Fades a ring renderer between invisible and graphicAlpha. Awake settles which renderer is used
 * and sets it to 0; Show and Hide then go through FadeTo, and without a renderer they change
 * nothing.
 */
#include "game/player/CatchGraphicR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(CatchGraphicR);

void CatchGraphicR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_mSR", _mSR);
  engine::Field(v, "graphicAlpha", graphicAlpha);
  engine::Field(v, "timeDo", timeDo);
}

void CatchGraphicR::Awake() {
  if (!_mSR) _mSR = GetComponent<engine::RendererComponent>();
  if (!_mSR) {
    engine::Log::Warning("[CatchGraphicR] " + gameObject()->Path() + ": no ring renderer");
    return;
  }
  _mSR->SetAlpha(0);  // the ring starts invisible
}

float CatchGraphicR::Alpha() const { return _mSR ? _mSR->GetAlpha() : 0.0f; }

void CatchGraphicR::Show() { FadeTo(graphicAlpha); }
void CatchGraphicR::Hide() { FadeTo(0); }

void CatchGraphicR::FadeTo(float alpha) {
  // The running fade is stopped first, or two tweens would write the same alpha.
  currentTween.Kill();
  if (engine::RendererComponent* ring = _mSR.Get()) currentTween = engine::Tweens::Fade(ring, alpha, timeDo).SetLink(this);
}
