#pragma once
// CatchGraphicR: the ring on the ground under a catcher, faded in while something is being caught.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RendererComponent.h"
#include "engine/tween/Tween.h"

class CatchGraphicR : public engine::Component {
 public:
  // Stop the running fade and fade to graphicAlpha (Show) or to 0 (Hide) over timeDo.
  void Show();
  void Hide();
  float Alpha() const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::RendererComponent> _mSR;  // the ring (this object's renderer when unset)
  float graphicAlpha = 0.2f;
  float timeDo = 0.2f;
  engine::Tween currentTween;

 protected:
  void Awake() override;
  void OnDestroy() override { currentTween.Kill(); }

 private:
  void FadeTo(float alpha);
};
