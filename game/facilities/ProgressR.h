#pragma once
// ProgressR: the gauge of a progress point — an image that fills (FillProgressR) or a shape that
// grows (ScaleProgressR) — with the action to run when it is full.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIImage;
}

class ProgressR : public engine::Component {
 public:
  using Finish = std::function<void()>;

  virtual void Start(Finish finish) = 0;
  virtual void Stop() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

 protected:
  using engine::Component::Start;
};

class FillProgressR : public ProgressR {
 public:
  void Start(Finish finish) override;
  void Stop() override;
  void Show() override;
  void Hide() override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> progressImage;
  float timeShow = 0.1f;
  float timeHide = 0.1f;
  float timeProgress = 0.5f;
  engine::Tween progressTween, scaleTween;

 protected:
  void Start() override;
};

// It has no show animation of its own: it grows from nothing straight into the progress.
class ScaleProgressR : public ProgressR {
 public:
  void Start(Finish finish) override;
  void Stop() override { Hide(); }
  void Show() override {}
  void Hide() override;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Vector3 scale{1.0f};
  float timeDo = 0.5f;
  float timeClose = 0.1f;
  engine::Tween tween;

 protected:
  void Start() override;
};
