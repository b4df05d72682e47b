#pragma once
// Widgets that draw the eye: the squash-and-stretch bounce of an icon, a badge's jump, a jump
// that ends in a shake, an endlessly scrolling strip and a slide-in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace KeloExtension::Animation {

// Scrolls its rectangle down by its own height, over and over.
class BGLoop : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  float timeMove = 10;

 protected:
  void Start() override;

 private:
  engine::Tween loop_;
};

class MoveShowUI : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Show();

  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> end;
  static constexpr float ShowTime = 0.5f;
};

// Squashes and stretches a few times, each bounce shorter and softer, then rests. Plays the
// first time it is activated only, until AutoSetUp.
class BouncingAnim : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void PlayAnim();
  void StopAnim();
  void AutoSetUp();

  bool autoPlay = true;
  bool Loop = true;
  bool played = false;
  float originalScale = 1;
  float delayTimePerLoop = 2;
  float softScale = 1.5f;
  int numberOfBounc = 4;
  float startBouncPower = 0.5f;
  float firstBouncTime = 0.2f;
  engine::Sequence bouncingTween;  // the x scale's; the y scale runs beside it

 protected:
  void OnEnable() override;

 private:
  engine::Sequence yBounce_;
};

// A notification badge that hops up and lands squashed, forever.
class NotificationAnim : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void PlayEffect();
  void StopEffect();

  bool autoPlay = true;
  float TimeMove = 0.5f;
  float MoveDistance = 10;
  engine::Vector3 OriginalScale{2, 0.5f, 1};
  engine::Vector3 TargetScale{1, 1, 1};
  engine::Ease MoveEase = engine::Ease::OutBack;
  engine::Ease ScaleEase = engine::Ease::OutQuad;
  engine::Ref<engine::RectTransform> rect;
  engine::Vector3 originalPos{0, 0, 0};
  engine::Sequence sequence;

 protected:
  void Awake() override;
};

// Stretch, jump, shake, land; rest and again. The cycle runs on the library's persistent host
// so that it keeps going while the widget is hidden, and ends with the widget.
class JumpAndShakeAnim : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void PlayEffect();
  void StopEffect();
  bool IsPlaying() const;

  bool autoPlay = true;
  engine::Vector3 stretchScale{2, 0.5f, 1};
  engine::Vector3 stretchScale2{1.428571f, 0.7f, 1};
  engine::Vector2 step1Pivot{0.5f, 0.2f};
  engine::Vector2 step2Pivot{0.5f, 0.5f};
  float moveDistance = 15;
  float shakeAngle = 15;
  engine::Vector3 normalScale{1, 1, 1};
  float timeStretch = 0.2f;
  float timeStretch2 = 0.1f;
  float timeDelay = 2;
  float timeMove = 0.2f;
  float timeMove2 = 0.1f;
  float timeShake = 0.1f;
  engine::Ease moveUpEase = engine::Ease::OutQuad;
  engine::Ease moveDownEase = engine::Ease::InQuad;
  engine::Ref<engine::RectTransform> rect;
  engine::Vector3 originalPos{0, 0, 0};

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine IECycle();
  engine::Tween Tag(engine::Tween t) const;
  void SetPivot(engine::Vector2 pivot);
  engine::RoutineHandle currentEffect_;
};

}  // namespace KeloExtension::Animation
