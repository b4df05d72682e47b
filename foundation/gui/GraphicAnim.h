/*
 * Defines the animation interface for showing and hiding a graphic, and its two tweened forms. A
 * shared template holds one set of configs per state and hands out either the asked state's set or
 * the opposite one, which the derived classes use as the end and the start of the tween. Duration
 * and ease come from the asked state's set, so showing and hiding can differ in pace.
 */
#pragma once
// Screen show/hide animations: a base every animated graphic derives from, and the move and
// scale animations built on tweens.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::GUI {

enum class GraphicState { Visible = 0, Hidden = 1 };

class BaseGraphicAnim : public engine::Component {
 public:
  // Both implementations here accept an empty finish and call a given one once the tween
  // completes.
  virtual void PlayAnimation(GraphicState state, std::function<void()> finish) = 0;
  virtual void KillAnimation() = 0;
};

struct GraphicAnimConfigs {
  float TimeDo = 0.5f;
  engine::Ease Ease = engine::Ease::OutQuad;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "TimeDo", TimeDo);
    engine::Field(v, "Ease", Ease);
  }
};

struct MoveConfigs : GraphicAnimConfigs {
  engine::Vector2 AnchorPosition{0, 0};
  void VisitFields(engine::FieldVisitor& v) {
    // This method hides the base's non-virtual one, so the call is needed for TimeDo and Ease to
    // be visited.
    GraphicAnimConfigs::VisitFields(v);
    engine::Field(v, "AnchorPosition", AnchorPosition);
  }
};

struct ScaleConfigs : GraphicAnimConfigs {
  engine::Vector3 Scale{1, 1, 1};
  void VisitFields(engine::FieldVisitor& v) {
    GraphicAnimConfigs::VisitFields(v);
    engine::Field(v, "Scale", Scale);
  }
};

template <class T>
class GraphicAnim : public BaseGraphicAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "visibleConfigs", visibleConfigs);
    engine::Field(v, "hiddenConfigs", hiddenConfigs);
  }
  const T& GetConfigs(GraphicState s) const { return s == GraphicState::Visible ? visibleConfigs : hiddenConfigs; }
  // The starting pose of a play: for Hidden this is visibleConfigs, so hiding starts from the
  // visible pose.
  const T& GetOpositeConfigs(GraphicState s) const {
    return s == GraphicState::Visible ? hiddenConfigs : visibleConfigs;
  }

  T visibleConfigs;
  T hiddenConfigs;
};

class GraphicMove : public GraphicAnim<MoveConfigs> {
 public:
  void PlayAnimation(GraphicState state, std::function<void()> finish) override;
  void KillAnimation() override { moveTween.Kill(); }
  engine::Tween moveTween;

 protected:
  void Awake() override { Target(); }

 private:
  // Fetched on first need too: a graphic of a screen saved inactive has had no Awake yet.
  engine::RectTransform* Target();
  engine::Ref<engine::RectTransform> target;  // the rectangle on this object
};

class GraphicScale : public GraphicAnim<ScaleConfigs> {
 public:
  void PlayAnimation(GraphicState state, std::function<void()> finish) override;
  void KillAnimation() override { doingTween.Kill(); }
  engine::Tween doingTween;
};

}  // namespace KeloExtension::GUI
