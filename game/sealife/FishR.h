#pragma once
// FishR: a swimming creature. Free in a sea pool it flees the player, turns back at the pool's
// bounds and may leap out of the water; in a tank or a bag it only swims. Off screen and out of
// the fisherman's range it is neither moved nor steered.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tween.h"
#include "foundation/animation/TransformerR.h"
#include "game/sealife/FishAnimationControllerR.h"
#include "game/sealife/FishModelR.h"
#include "game/sealife/FishMoverR.h"
#include "game/sealife/FishPoolR.h"
#include "game/sealife/MarinerR.h"

// Which model template a kind of the catalog is drawn with.
struct FishModelEntry {
  std::string kind;  // the record's ID
  engine::Ref<FishModelR> model;
  void VisitFields(engine::FieldVisitor& v);
};

class FishR : public MarinerR {
 public:
  using CatchComplete = std::function<void(FishR*)>;
  static constexpr int CheckSawFrames = 10;   // the visibility test runs every 10th frame
  static constexpr int IdleUpdateFrames = 10;  // steering runs when the counter exceeds this

  // A creature from `creatureTemplate` (pooled when there is an object pool) under `parent`, at
  // `position` with scale 1 and its kind set; null (and logged) without a template.
  static FishR* Spawn(engine::GameObject* creatureTemplate, engine::Transform* parent, MarinerDataR* record,
                      const engine::Vector3& position);

  using MarinerR::SetData;
  // Stores the record, replaces the model with the record's model template, hides `main`.
  void SetData(MarinerDataR* record) override;
  // The pool it swims in: a sea pool (free) or the pool inside a tank or bag (not free).
  void SetPool(FishPoolR* newPool, bool free);
  void Active(bool value) override;
  void OnPlayerGetInRange(engine::GameObject* fisherman) override;
  void OnPlayerGetOutRange(engine::GameObject* fisherman) override;
  // Listeners fire, a splash, the caught animation, then the creature turns inactive.
  void BeCatched() override;

  // Starts a catch of CatchTime x (1 - reduceTime) seconds; ignored while one runs. When it
  // completes, StopCatch runs, then `onComplete` with this creature.
  void StartCatch(CatchComplete onComplete, float reduceTime);
  // The same for a catcher with CatchFish(FishR*) (the player's or a worker's catcher); a catcher
  // gone meanwhile is not called.
  template <class Catcher>
  void StartCatch(Catcher* catcher, float reduceTime) {
    engine::Ref<Catcher> ref(catcher);
    StartCatch(CatchComplete([ref](FishR* fish) {
                 if (Catcher* c = ref.Get()) c->CatchFish(fish);
               }),
               reduceTime);
  }
  void StopCatch();
  // 0..1 while a catch runs, 0 otherwise.
  float CatchProgress() const;
  float CatchDuration() const { return catchDuration_; }

  // Recycles the current model and spawns `modelTemplate` under `modelParent`.
  void ResetModel(FishModelR* modelTemplate);
  // The kind's entry in `models`, else the record's Model template when the content has it, else
  // `defaultModel` (drawn with the record's shape, size and colour).
  FishModelR* ModelTemplateFor(const MarinerDataR& record) const;
  // A splash at the water surface above the creature.
  void Splash();

  KeloExtension::Animation::TransformerR* Transformer() const { return transformer_.Get(); }
  FishMoverR* Mover() const { return mover.Get(); }
  FishPoolR* Pool() const { return pool.Get(); }
  FishModelR* CurrentModel() const { return currentModel.Get(); }
  FishAnimationControllerR* AnimationController() const { return animationController.Get(); }
  engine::GameObject* NearbyStranger() const { return nearbyStranger.Get(); }
  bool IsFree() const { return isFree; }
  bool IsOnSea() const { return isOnSea; }
  bool CanBeSaw() const { return canBeSaw; }
  bool CanActive() const { return canActive; }
  bool IsInbound() const { return isInbound; }
  int NumCheckSaw() const { return numCheckSaw; }
  int IdleUpdateNum() const { return idleUpdateNum; }
  bool IsEscaping() const { return mover && mover->IsEscaping(); }
  // Counts of the visibility tests and steering steps run so far (for tests and benchmarks).
  int VisibilityTestCount() const { return visibilityTests_; }
  int SteeringCount() const { return steerings_; }
  int SplashCount() const { return splashes_; }

  void VisitFields(engine::FieldVisitor& v) override;

  // Editor fields.
  float size = 1;
  engine::Ref<KeloExtension::RecylableObject> splashTemplate;
  engine::Ref<engine::Transform> modelParent;
  engine::Ref<engine::Transform> main;
  engine::Ref<engine::Transform> progress;
  // Layers (a mask) that the creature's own layer never meets in the physics world: other
  // creatures, the sea and the ground, so that only catchers and characters touch its volumes.
  int ignoreLayers = 0;
  // Notices the map's focused fisherman by distance (the kind's StrangerDetectRange, leaving
  // beyond it plus `strangerMargin`) instead of, or as well as, a player trigger: hundreds of
  // large trigger volumes moving through each other cost the physics world far more.
  bool detectStrangerByDistance = false;
  float strangerMargin = 0.5f;
  std::vector<FishModelEntry> models;
  engine::Ref<FishModelR> defaultModel;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyLook(const MarinerDataR& record);
  void CheckVisibility();
  void CheckStranger();
  void CheckOnSea();
  void IdleUpdate();
  void PlayAnim(AnimalAnimationState state);
  void ForgetStranger();
  engine::Routine IEEscape();

  bool isOnSea = true;
  bool isFree = false;
  bool canBeSaw = false;
  bool canActive = false;
  bool isInbound = true;
  int numCheckSaw = 0;
  int idleUpdateNum = 0;
  engine::Transform* trans = nullptr;
  engine::Vector3 injectPosition{0.0f};
  engine::Ref<FishModelR> currentModel;
  engine::Ref<FishMoverR> mover;
  engine::Ref<FishAnimationControllerR> animationController;
  engine::Ref<engine::Collider> _mCollider;
  engine::Ref<FishPoolR> pool;
  engine::Ref<engine::GameObject> nearbyStranger;
  engine::Ref<KeloExtension::Animation::TransformerR> transformer_;
  engine::Tween catchTween_;
  CatchComplete catchComplete_;
  float catchDuration_ = 0;
  int visibilityTests_ = 0;
  int steerings_ = 0;
  int splashes_ = 0;
  engine::RoutineHandle escapeRoutine_{};
};
