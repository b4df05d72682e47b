/*
 * Animates a pooled bar with two independent tweens, one for the fill and one for the scale. Each
 * method kills the tween it is about to replace, so two never write the same property at once.
 * Recyle kills both and hands over to the base class only once the shrink has finished.
 */
#include "game/screens/ProgressUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(ProgressUIR);

void ProgressUIR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "progressImage", progressImage);
  engine::Field(v, "inverse", inverse);
}

void ProgressUIR::Show() {
  ScaleTween.Kill();
  transform()->SetLocalScale(engine::Vector3(0.0f));
  ScaleTween = engine::Tweens::Scale(transform(), 1.0f, 0.2f);
}

void ProgressUIR::StartProgress(float time, Complete complete) {
  progressTween.Kill();
  engine::UIImage* image = progressImage.Get();
  if (!image) {
    // Nothing to show, but whoever waits for the end is still called back on time.
    engine::Log::Warning("[ProgressUIR] " + gameObject()->Path() + ": no progressImage");
    progressTween = engine::Tweens::DelayedCall(time, std::move(complete), false).SetLink(this);
    return;
  }
  // Set at once, so that the tween starts from the right end whatever an earlier run left behind.
  image->SetFillAmount(inverse ? 1.0f : 0.0f);
  progressTween = engine::Tweens::Fill(image, inverse ? 0.0f : 1.0f, time).SetEase(engine::Ease::Linear);
  // An empty std::function is not attached, because calling one throws.
  if (complete) progressTween.OnComplete(std::move(complete));
}

void ProgressUIR::StopProgress() {
  progressTween.Kill();
  if (engine::UIImage* image = progressImage.Get())
    progressTween = engine::Tweens::Fill(image, 0.0f, 0.3f).SetEase(engine::Ease::Linear);
}

void ProgressUIR::Recyle() {
  progressTween.Kill();
  ScaleTween.Kill();
  ScaleTween = engine::Tweens::Scale(transform(), 0.0f, 0.2f).OnComplete([this] { TransformFollowerUI::Recyle(); });
}

void ProgressUIR::OnDestroy() {
  // The shrink's callback captures this, so it must not outlive the object.
  progressTween.Kill();
  ScaleTween.Kill();
  TransformFollowerUI::OnDestroy();
}
