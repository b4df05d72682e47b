/*
 * Animates two kinds of gauge with tweens linked to their component, running the given action when
 * the progress tween completes. FillProgressR uses separate tweens for its size and its fill, so
 * showing or hiding leaves the fill running. ScaleProgressR has a single tween for growing and
 * closing, so either one replaces the other.
 */
#include "game/facilities/ProgressR.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(FillProgressR);
ENGINE_COMPONENT(ScaleProgressR);

namespace {
// Accepts an empty or finished handle, so callers need no check of their own.
void KillTween(engine::Tween& t) {
  if (t.IsActive()) t.Kill();
  t = {};
}
}  // namespace

void FillProgressR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "progressImage", progressImage);
  engine::Field(v, "timeShow", timeShow);
  engine::Field(v, "timeHide", timeHide);
  engine::Field(v, "timeProgress", timeProgress);
}

// At zero scale the gauge can't be seen until Show grows it.
void FillProgressR::Start() { transform()->SetLocalScale(engine::Vector3(0.0f)); }

void FillProgressR::Start(Finish finish) {
  KillTween(progressTween);
  engine::UIImage* image = progressImage.Get();
  if (!image) {
    if (finish) finish();  // a gauge without its image still lets the point do its job
    return;
  }
  // Stop leaves the image partly filled, so each run has to empty it first.
  image->SetFillAmount(0);
  progressTween = engine::Tweens::Fill(image, 1, timeProgress)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(this)
                      .OnComplete([finish = std::move(finish)] {
                        if (finish) finish();
                      });
}

// Leaves scaleTween alone: the progress point calls Hide just before Stop, and the shrinking must
// go on.
void FillProgressR::Stop() { KillTween(progressTween); }

void FillProgressR::Show() {
  KillTween(scaleTween);
  transform()->SetLocalScale(engine::Vector3(0.0f));
  scaleTween = engine::Tweens::Scale(transform(), 1.0f, timeShow).SetLink(this);
}

void FillProgressR::Hide() {
  KillTween(scaleTween);
  scaleTween = engine::Tweens::Scale(transform(), 0.0f, timeHide).SetLink(this);
}

void ScaleProgressR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "scale", scale);
  engine::Field(v, "timeDo", timeDo);
  engine::Field(v, "timeClose", timeClose);
}

void ScaleProgressR::Start() { transform()->SetLocalScale(engine::Vector3(0.0f)); }

void ScaleProgressR::Start(Finish finish) {
  KillTween(tween);
  // Nothing resets the scale here, so a run that begins while the shape is still closing grows
  // from its current size.
  tween = engine::Tweens::Scale(transform(), scale, timeDo)
              .SetEase(engine::Ease::Linear)
              .SetLink(this)
              .OnComplete([finish = std::move(finish)] {
                if (finish) finish();
              });
}

void ScaleProgressR::Hide() {
  // Cuts off a run in progress as well, which is why Stop can simply call Hide.
  KillTween(tween);
  tween = engine::Tweens::Scale(transform(), 0.0f, timeClose).SetLink(this);
}
