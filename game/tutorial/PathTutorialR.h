#pragma once
// PathTutorialR: the pooled path arrow — a line on the water or the ground from the focused
// fisherman to a target, with an arrow over the target. Tutorials hold it through an
// ArrowHandle, which remembers which spawn of the arrow was theirs: the arrow parks itself when
// its target goes, and the pool may hand it to another tutorial before the first one lets go.
// LineOffsetAnimationR scrolls the line's texture.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "foundation/common/RecylableObject.h"

class PathTutorialR;

struct ArrowHandle {
  engine::Ref<PathTutorialR> arrow;
  int spawn = 0;

  PathTutorialR* Get() const;  // null once the arrow went back to the pool or was respawned
  explicit operator bool() const { return Get() != nullptr; }
};

class PathTutorialR : public KeloExtension::RecylableObject {
 public:
  // Above the line's ends, so it never sinks into the floor or the sea.
  static constexpr float LineLift = 0.2f;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnSpawn() override;
  void Recyle() override;

  void Show(engine::Transform* start, engine::Transform* target);
  void StopTutorial() { isShowing = false; }
  bool IsShowing() const { return isShowing; }
  engine::Transform* Target() const { return targetPosition.Get(); }
  engine::Transform* Start() const { return startPosition.Get(); }
  int SpawnCount() const { return spawnCount_; }
  engine::LineRenderer* Line() const { return line_.Get(); }

  // The two ends of the line for these two points: an end under water (below 0) is drawn at the
  // higher of the two heights; both are lifted by LineLift.
  static void LineEnds(engine::Vector3& start, engine::Vector3& target);

  // A copy of `tmpl` from the pool, shown from the map's focused fisherman to `target`; an empty
  // handle when there is no template, pool or target.
  static ArrowHandle SpawnFromFocus(PathTutorialR* tmpl, engine::Transform* target);
  // Parks the arrow if it is still the handle's own spawn, and always empties the handle.
  static void Recycle(ArrowHandle& handle);

  engine::Ref<engine::Transform> pointerArrow;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Draw();

  engine::Ref<engine::LineRenderer> line_;
  engine::Ref<engine::Transform> startPosition, targetPosition;
  bool isShowing = false;
  int spawnCount_ = 0;
  engine::Subscription refocusSub_;
};

class LineOffsetAnimationR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "speed", speed); }
  float speed = 1;  // texture offset units per second

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::LineRenderer> line_;
};
