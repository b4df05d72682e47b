/*
 * Opens the screen named guiName, plays shockParticle and raises OnShow when the progress point
 * reports a player's completion. Awake makes that subscription, so an object without a
 * progressPoint logs a warning and never reacts.
 */
#include "game/facilities/ShowGUIPointR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/gui/GUIController.h"
#include "game/facilities/ProgressPointR.h"

ENGINE_COMPONENT(ShowGUIPointR);

void ShowGUIPointR::VisitFields(engine::FieldVisitor& v) {
  LockedFeatureR::VisitFields(v);
  engine::Field(v, "progressPoint", progressPoint);
  engine::Field(v, "shockParticle", shockParticle);
  engine::Field(v, "guiName", guiName);
}

void ShowGUIPointR::Awake() {
  LockedFeatureR::Awake();
  ProgressPointR* point = progressPoint.Get();
  if (!point) {
    engine::Log::Warning("[ShowGUIPointR] " + gameObject()->Path() + ": no progressPoint");
    return;
  }
  completeSub_ = point->OnCompleteProgress.Listen(this, &ShowGUIPointR::OnCompleteProgress);
}

void ShowGUIPointR::OnCompleteProgress(PlayerR* agent) {
  if (!agent) return;
  if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->ShowGUI(guiName);
  else engine::Log::Warning("[ShowGUIPointR] " + gameObject()->Path() + ": no screen controller to open '" + guiName + "'");
  // The particle and OnShow do not depend on the screen: they follow even when no controller was
  // there to open it.
  if (engine::ParticleSystem* p = shockParticle.Get()) p->Play();
  OnShow();
}
