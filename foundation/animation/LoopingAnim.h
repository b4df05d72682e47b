#pragma once
// The small looping animations designers drop on widgets and world objects (pulses, spins,
// sways, fades, loading dots, scrolling textures) and the spring pop that game code plays.
// Looping ones play by themselves before their first frame unless autoPlay is off, and run on
// real time so that a paused game still looks alive.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class RendererComponent;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace KeloExtension::Animation {

enum class AnimAxis { X = 0, Y = 1, Z = 2 };
enum class AnimPivot { Upper = 0, Middle = 1, Bottom = 2 };

class LoopingAnim : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  virtual void Play() {}
  virtual void Stop() {}

  bool autoPlay = true;

 protected:
  void Start() override {
    if (autoPlay) Play();
  }
};

class SingleAnimation : public engine::Component {
 public:
  virtual void Play(std::function<void()> finish) = 0;
};

// A button's breathing pulse: down to targetScale and back, one cycle every time + time2.
class ScaleAnim : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override;

  engine::Vector3 originalScale{1, 1, 1};
  engine::Vector3 targetScale{0.9f, 0.9f, 0.9f};
  float time = 0.4f;
  float time2 = 0.7f;
  engine::Sequence scaleTween;
};

class SpinningAnim : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override { playingTween.Kill(); }

  bool spinX = false, spinY = false, spinZ = false;
  float timeDo = 5;
  engine::Tween playingTween;
};

// Rocks about its own z axis between -angle and +angle.
class ClockWiseAnimation : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override { currentSeq.Kill(); }

  float timeDo = 0.5f;
  float angle = 0;
  engine::Ease ease = engine::Ease::InOutSine;
  engine::Sequence currentSeq;
};

// Sways along one local axis around (or from) the place it was put.
class YoYoAnimation : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override { playingTween.Kill(); }
  // Where the sway starts and ends for a placed position.
  void Ends(const engine::Vector3& placed, engine::Vector3& start, engine::Vector3& end) const;

  float distance = 0.1f;
  float timeDo = 1;
  AnimAxis axis = AnimAxis::Y;
  AnimPivot pivot = AnimPivot::Upper;
  engine::LoopType loopType = engine::LoopType::Yoyo;
  engine::Tween playingTween;

 private:
  bool placed_ = false;
  engine::Vector3 placedAt_{0, 0, 0};  // replaying sways around the first placed position
};

class FadingSpriteRenderer : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override;

  engine::Ref<engine::SpriteRenderer> mainSR;
  float timeDo = 1;
  float timeDo2 = 1;
  float fadeFull = 1;
  float fade = 0.5f;
  int loop = -1;  // -1 forever; 0 or 1 once
};

// "Loading", "Loading.", "Loading..", "Loading...", "Loading", ... on game time.
class LoadingTextAnim : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override;
  void Stop() override;
  // The text of step i of the cycle.
  std::string TextAt(int i) const;
  bool IsCycling() const;

  engine::Ref<engine::Text> mainText;
  std::string prefix;
  std::string parttern = ".";
  int loop = 3;
  float time = 0.4f;

 protected:
  void Awake() override;
  void Start() override;
  // A timed sequence ends with its object's deactivation: a loading label shown again (the
  // loading screen of the next scene change) takes its dots up again.
  void OnEnable() override;

 private:
  engine::Routine IETextCycle();
  engine::RoutineHandle cycle_;
  bool started_ = false;
};

class MaterialOffsetAnim : public LoopingAnim {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play() override { isPlaying = true; }
  void Stop() override { isPlaying = false; }

  engine::Vector2 deltaSpeed{0, 0};
  engine::Ref<engine::RendererComponent> render;
  bool isPlaying = false;

 protected:
  void Awake() override;
  void Update() override;
};

// A pop on demand: up to scaleUp and back to 1, then `finish`; on game time.
class SpringAnimation : public SingleAnimation {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Play(std::function<void()> finish) override;

  float timeScaleUp = 0.1f;
  float timeScaleDown = 0.2f;
  engine::Vector3 originalScale{1, 1, 1};
  engine::Vector3 scaleUp{1.2f, 1.2f, 1.2f};
  engine::Sequence animTween;
};

}  // namespace KeloExtension::Animation
