#pragma once
// ProgressUIR: a filling bar that hangs over a world object (the catch progress over a creature):
// pops in, fills (or empties) over a given time, and shrinks away back into the pool.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "foundation/follow/TransformFollowerUI.h"

class ProgressUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  using Complete = std::function<void()>;

  // Scale to 0, then up to 1 over 0.2 s.
  void Show();
  // The fill runs linearly from 0 to 1 (from 1 to 0 when `inverse`) over `time` seconds, then
  // `complete` runs. A running fill is stopped first, without its completion.
  void StartProgress(float time, Complete complete = {});
  // Stops the fill (its completion never runs) and empties the bar over 0.3 s.
  void StopProgress();
  // Shrinks to 0 over 0.2 s, then goes back to the pool.
  void Recyle() override;
  float FillAmount() const { return progressImage ? progressImage->fillAmount() : 0.0f; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> progressImage;
  bool inverse = false;
  engine::Tween progressTween;
  engine::Tween ScaleTween;

 protected:
  void OnDestroy() override;
};
