/*
 * Ties a swimming creature's kind, model, mover and catch timer together. Spawn obtains a body and
 * SetData fits the kind's model; SetPool then gives it its water and says whether it is free, and
 * Active switches its collider, mover and player trigger. Each frame Update stores injectPosition,
 * from which the visibility, stranger, leap, steering and move steps all work. The range handlers
 * maintain nearbyStranger, IdleUpdate steers away from it, and ForgetStranger drops it once the
 * creature is no longer both active and free.
 */
#include "game/sealife/FishR.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/player/FisherManR.h"
#include "game/player/ObjectTrigger.h"
#include "game/sealife/FishPoolR.h"

ENGINE_COMPONENT(FishR);

using KeloExtension::PoolObjects;

void FishModelEntry::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "kind", kind);
  engine::Field(v, "model", model);
}

void FishR::VisitFields(engine::FieldVisitor& v) {
  MarinerR::VisitFields(v);
  engine::Field(v, "size", size);
  engine::Field(v, "splashTemplate", splashTemplate);
  engine::Field(v, "modelParent", modelParent);
  engine::Field(v, "main", main);
  engine::Field(v, "progress", progress);
  engine::Field(v, "ignoreLayers", ignoreLayers);
  engine::Field(v, "detectStrangerByDistance", detectStrangerByDistance);
  engine::Field(v, "strangerMargin", strangerMargin);
  engine::Field(v, "models", models);
  engine::Field(v, "defaultModel", defaultModel);
}

void FishR::Awake() {
  trans = transform();
  mover = GetComponent<FishMoverR>();
  if (!mover) {
    engine::Log::Warning("FishR '" + gameObject()->name() + "': no FishMoverR on the object, one is added");
    mover = gameObject()->AddComponent<FishMoverR>();
  }
  transformer_ = GetComponent<KeloExtension::Animation::TransformerR>();
  _mCollider = GetComponent<engine::Collider>();
  MarinerR::Awake();
  // Bit n of ignoreLayers stands for layer n: a mask of 5 (binary 101) turns off collisions with
  // layers 0 and 2. The setting is made for this object's whole layer, not for this creature
  // alone.
  if (const int layer = gameObject()->layer(); ignoreLayers != 0) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
    for (int other = 0; other < 32; ++other)
      if ((ignoreLayers >> other) & 1) physics.IgnoreLayerCollision(layer, other);
  }
  if (progress) progress->gameObject()->SetActive(false);
}

void FishR::OnDisable() {
  // Parked or switched off with its object: nothing of an escape or a catch survives.
  ForgetStranger();
  if (IsBeingCatched()) StopCatch();
  if (mover) mover->StopSlide();
}

// --- kind and model ---

FishR* FishR::Spawn(engine::GameObject* creatureTemplate, engine::Transform* parent, MarinerDataR* record,
                    const engine::Vector3& position) {
  FishR* tmpl = creatureTemplate ? creatureTemplate->GetComponent<FishR>() : nullptr;
  if (!tmpl) {
    engine::Log::Warning(creatureTemplate ? "FishR::Spawn: template '" + creatureTemplate->name() + "' has no FishR"
                                          : std::string("FishR::Spawn: no creature template"));
    return nullptr;
  }
  FishR* fish = nullptr;
  if (PoolObjects* pools = PoolObjects::Ins()) {
    fish = pools->Spawn(tmpl, parent);
  } else {
    engine::GameObject* copy = creatureTemplate->world().Instantiate(*creatureTemplate, parent);
    copy->SetActive(true);
    fish = copy->GetComponent<FishR>();
  }
  if (!fish) return nullptr;
  fish->transform()->SetPosition(position);
  // A pooled body may still carry the scale of its last use, so both scales are reset before the
  // kind is applied.
  fish->transform()->SetLocalScale(engine::Vector3{1.0f});
  if (auto* t = fish->Transformer()) t->ResetGraphicScale();
  fish->SetData(record);
  return fish;
}

// The first match wins: the entry listed for the kind, then the record's own template, then the
// default, which may be null.
FishModelR* FishR::ModelTemplateFor(const MarinerDataR& record) const {
  for (const FishModelEntry& e : models)
    if (e.kind == record.ID && e.model) return e.model.Get();
  // The record's own model template, when the content has one at that path.
  if (!record.Model.empty() && engine::Resources::Of(engine::World::Get()).HasFile(record.Model + ".template.json"))
    if (FishModelR* m = engine::Resources::Load<FishModelR>(record.Model)) return m;
  return defaultModel.Get();
}

void FishR::SetData(MarinerDataR* record) {
  MarinerR::SetData(record);
  if (record) {
    FishModelR* tmpl = ModelTemplateFor(*record);
    if (!tmpl) engine::Log::Warning("FishR '" + gameObject()->name() + "': no model for kind '" + record->ID + "'");
    ResetModel(tmpl);
    // A model shared by several kinds takes the kind's shape and colours.
    if (tmpl && tmpl == defaultModel.Get() && currentModel) ApplyLook(*record);
    // The trigger sphere takes the same range that CheckStranger uses, so both ways of noticing
    // the player agree on the distance.
    if (ObjectTrigger* t = PlayerTrigger())
      if (auto* sphere = t->GetComponent<engine::SphereCollider>()) sphere->radius = record->StrangerDetectRange;
  }
  // The visuals start off with canBeSaw false to match, so the first check that finds the creature
  // visible sees a change and switches them on.
  if (main) main->gameObject()->SetActive(false);
  canBeSaw = false;
}

void FishR::ApplyLook(const MarinerDataR& record) {
  auto* r = currentModel->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!r) return;
  static const std::pair<const char*, engine::MeshKind> kinds[] = {
      {"Fish", engine::MeshKind::Fish},         {"Sphere", engine::MeshKind::Sphere},
      {"Capsule", engine::MeshKind::Capsule},   {"Cylinder", engine::MeshKind::Cylinder},
      {"Box", engine::MeshKind::Box}};
  // An unknown shape name leaves the renderer's mesh as it was; size and colour are applied either
  // way.
  for (const auto& [name, kind] : kinds)
    if (record.modelShape == name) r->mesh = kind;
  r->size = record.modelSize;
  r->material.color = record.bodyColor;
}

void FishR::ResetModel(FishModelR* modelTemplate) {
  // The old model is recycled and both references are cleared first, so a null template or a
  // failed spawn leaves no pointer to a model already handed back.
  if (FishModelR* old = currentModel.Get()) old->Recyle();
  currentModel = nullptr;
  animationController = nullptr;
  if (!modelTemplate) {
    mover->SetConfig(nullptr);
    return;
  }
  PoolObjects* pools = PoolObjects::Ins();
  engine::Transform* parent = modelParent ? modelParent.Get() : trans;
  FishModelR* model = nullptr;
  if (pools) {
    model = pools->Spawn(modelTemplate, parent);
  } else {
    engine::GameObject* copy = world().Instantiate(*modelTemplate->gameObject(), parent);
    copy->SetActive(true);
    model = copy->GetComponent<FishModelR>();
  }
  if (!model) return;
  currentModel = model;
  // A model from the pool may keep the pose of its last use, so it is set back to its parent's
  // origin.
  model->transform()->SetLocalPosition(engine::Vector3{0.0f});
  model->transform()->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  model->transform()->SetLocalScale(engine::Vector3{1.0f});
  mover->SetConfig(model->MoveConfig());
  animationController = model->GetComponentInChildren<FishAnimationControllerR>(true);
  PlayAnim(AnimalAnimationState::Swim);
  // Reads the configuration handed to the mover above, so it has to come after SetConfig.
  if (animationController) animationController->SetKeepAnimatorStateOnDisable(mover->Configs() && mover->Configs()->CanSlide);
}

// --- pool and activity ---

void FishR::SetPool(FishPoolR* newPool, bool free) {
  pool = newPool;
  if (newPool) trans->SetParent(newPool->transform(), true);
  PlayAnim(AnimalAnimationState::Swim);
  trans->SetLocalScale(engine::Vector3{1.0f});
  mover->SetPool(newPool);
  isFree = free;
  mover->Init(free);
  if (!free) ForgetStranger();
  // The creature is taken to be in the water from the start, so joining a pool splashes only if
  // the first surface check finds it above the surface.
  isOnSea = true;
}

void FishR::Active(bool value) {
  MarinerR::Active(value);
  // The collider and the player trigger need the creature to be both active and free. One in a
  // tank or bag still has its mover switched on, but cannot be noticed by the player.
  const bool live = value && isFree;
  if (engine::Collider* c = _mCollider.Get()) c->SetEnabled(live);
  mover->Active(value);
  if (!value && animationController) animationController->StopJump();
  if (ObjectTrigger* t = PlayerTrigger()) t->Active(live);
  if (!live) ForgetStranger();
}

void FishR::ForgetStranger() {
  // Read before the reference is cleared: the swim animation returns only if a stranger was near
  // and the creature is still active, so an inactive one keeps its current animation.
  const bool hadStranger = nearbyStranger.Get() != nullptr;
  nearbyStranger = nullptr;
  if (escapeRoutine_.serial != 0) {
    engine::StopRoutine(escapeRoutine_);
    escapeRoutine_ = {};
  }
  HideLock();
  if (mover && mover->IsEscaping()) mover->SetEscapeState(false);
  if (hadStranger && IsActiving()) PlayAnim(AnimalAnimationState::Swim);
}

// --- the player near ---

void FishR::OnPlayerGetInRange(engine::GameObject* fisherman) {
  // Only catching characters scare it (a volume of theirs, such as the catcher, stands for them).
  FisherManR* man = fisherman ? fisherman->GetComponentInParent<FisherManR>(true) : nullptr;
  if (!man) return;
  MarinerR::OnPlayerGetInRange(man->gameObject());
  nearbyStranger = man->gameObject();
  // A repeated entry replaces the pending routine, so no more than one escape is waiting at a
  // time.
  if (escapeRoutine_.serial != 0) engine::StopRoutine(escapeRoutine_);
  escapeRoutine_ = engine::StartRoutine(this, IEEscape());
}

engine::Routine FishR::IEEscape() {
  FishMoverR* m = mover.Get();
  // A leap is finished before the flight starts. The stranger may leave during that wait, hence
  // the second look at nearbyStranger afterwards.
  co_await engine::Until{[m] { return !m->IsSlliding(); }};
  if (!nearbyStranger) co_return;
  m->SetEscapeState(true);
  PlayAnim(AnimalAnimationState::QuickSwim);
}

void FishR::OnPlayerGetOutRange(engine::GameObject* fisherman) {
  MarinerR::OnPlayerGetOutRange(fisherman);
  nearbyStranger = nullptr;
  if (mover->IsSlliding()) return;
  PlayAnim(AnimalAnimationState::Swim);
  mover->SetEscapeState(false);
}

// --- catching ---

void FishR::StartCatch(CatchComplete onComplete, float reduceTime) {
  // A call while a catch is running is ignored, and its callback is never kept or run.
  if (IsBeingCatched()) return;
  SetIsBeingCatched(true);
  catchComplete_ = std::move(onComplete);
  const float catchTime = Data() ? Data()->CatchTime : 1.0f;
  // A catch time of 2 s with reduceTime 0.25 gives 1.5 s; a reduceTime of 1 or more gives 0, never
  // a negative duration.
  catchDuration_ = std::max(0.0f, catchTime * (1 - reduceTime));
  if (progress) progress->gameObject()->SetActive(true);
  catchTween_ = engine::Tweens::DelayedCall(
                    catchDuration_,
                    [this] {
                      // The callback is moved out first because StopCatch clears the member. It
                      // runs last, when the catch state is already reset, so it can start a new
                      // catch.
                      CatchComplete done = std::move(catchComplete_);
                      StopCatch();
                      if (done) done(this);
                    },
                    false)
                    .SetLink(this);
}

// Serves both a cancelled and a completed catch. The stored callback is dropped, so a cancelled
// catch reports nothing to its caller.
void FishR::StopCatch() {
  if (catchTween_.IsActive()) catchTween_.Kill();
  catchTween_ = {};
  catchComplete_ = nullptr;
  if (progress) progress->gameObject()->SetActive(false);
  SetIsBeingCatched(false);
}

float FishR::CatchProgress() const {
  if (!IsBeingCatched() || !catchTween_.IsActive()) return 0;
  // Avoids dividing by zero when the whole catch time was reduced away. Otherwise 0.5 s into a 2 s
  // catch gives 0.25.
  if (catchDuration_ <= 0) return 1;
  return std::clamp(catchTween_.Elapsed() / catchDuration_, 0.0f, 1.0f);
}

void FishR::BeCatched() {
  MarinerR::BeCatched();
  Splash();
  PlayAnim(AnimalAnimationState::Catched);
  Active(false);
}

// --- per frame ---

void FishR::Update() {
  injectPosition = trans->Position();
  // Stands above the early return because CheckVisibility refreshes canActive; below it, a
  // creature that had gone out of view would never wake again.
  if (++numCheckSaw >= CheckSawFrames) {
    numCheckSaw = 0;
    CheckVisibility();
  }
  if (!IsActiving() || !canActive) return;
  if (detectStrangerByDistance && isFree) CheckStranger();
  FishMoverConfigsR* configs = mover->Configs();
  if (configs && configs->CanSlide) CheckOnSea();
  // Tried before UpdateMove, which does nothing during a leap, so a leap begun here also replaces
  // this frame's swimming step.
  if (mover->Slide(injectPosition) && animationController) animationController->Slide(configs->SlideTime);
  IdleUpdate();
  mover->UpdateMove(injectPosition);
}

void FishR::CheckVisibility() {
  ++visibilityTests_;
  // Without a camera controller (a tank or a test with no map) there is nothing to hide from.
  const CameraControllerR* cam = CameraControllerR::Ins();
  const bool visible = cam ? cam->BeSeen(injectPosition) : true;
  if (visible != canBeSaw) {
    canBeSaw = visible;
    if (main) main->gameObject()->SetActive(visible);
  }
  const AquariumManagerR* map = AquariumManagerR::Ins();
  // A creature off the screen keeps moving while it is within the map's range, and without a
  // camera controller it counts as visible and so stays able to move.
  canActive = canBeSaw || (map && map->IsInRange(injectPosition));
}

void FishR::CheckStranger() {
  const AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* focus = map ? map->FocusingFisherMan() : nullptr;
  engine::GameObject* man = focus ? focus->gameObject() : nullptr;
  engine::GameObject* near = nearbyStranger.Get();
  const float range = Data() ? Data()->StrangerDetectRange : 0;
  // Distances are horizontal and compared squared. Entry is at the range and exit only beyond
  // range plus strangerMargin: with 5 and 1, the player is noticed at 5 or less and forgotten past
  // 6, so hovering at the edge does not flip the state. A change of focused fisherman also ends
  // the old encounter, and the new one can be noticed on the next check.
  if (man && !near) {
    const engine::Vector3 d = man->transform()->Position() - injectPosition;
    if (d.x * d.x + d.z * d.z <= range * range) OnPlayerGetInRange(man);
  } else if (near) {
    const engine::Vector3 d = near->transform()->Position() - injectPosition;
    const float out = range + strangerMargin;
    if (near != man || d.x * d.x + d.z * d.z > out * out) OnPlayerGetOutRange(near);
  }
}

void FishR::CheckOnSea() {
  if (!pool || !currentModel) return;
  engine::Transform* model = currentModel->transform();
  // The height is read from the model's first child when it has one, so movement of that child
  // within the model counts too.
  const engine::Transform* probe = model->ChildCount() > 0 ? model->GetChild(0) : model;
  const bool on = probe->Position().y <= pool->SurfaceHeight();
  // Crossing the surface splashes in both directions, on leaving the water and on falling back.
  if (on != isOnSea) Splash();
  isOnSea = on;
}

void FishR::Splash() {
  // Counted before the checks below, so the number rises even when no effect can be shown.
  ++splashes_;
  if (!splashTemplate) return;
  PoolObjects* pools = PoolObjects::Ins();
  if (!pools) return;
  // The effect sits at the water surface above or below the creature; without a pool it takes the
  // creature's height from the latest Update.
  const float surfaceY = pool ? pool->SurfaceHeight() : injectPosition.y;
  const engine::Vector3 at{trans->Position().x, surfaceY, trans->Position().z};
  if (KeloExtension::RecylableObject* s = pools->Spawn(splashTemplate.Get(), at)) s->transform()->SetLocalScale(engine::Vector3{size});
}

void FishR::IdleUpdate() {
  ++idleUpdateNum;
  // With IdleUpdateFrames at 10, steering would run on the 11th frame. The counter keeps rising
  // during a leap, so an overdue steering happens on the first frame after it.
  if (idleUpdateNum <= IdleUpdateFrames || mover->IsSlliding()) return;
  idleUpdateNum = 0;
  ++steerings_;
  isInbound = pool && pool->IsInBound(injectPosition);
  mover->SetTurningBackState(!isInbound);
  // Returning to the pool comes before fleeing: the stranger is considered only while the creature
  // is inside the bounds.
  if (isInbound) {
    if (engine::GameObject* stranger = nearbyStranger.Get()) mover->Escape(stranger->transform()->Position());
    else mover->RandomDirection();
  } else if (pool) {
    mover->MoveToWard(pool->GetNearestBackPosition(injectPosition));
  }
}

// Without a model or a controller on it the request is dropped, so callers need no check of their
// own.
void FishR::PlayAnim(AnimalAnimationState state) {
  if (FishAnimationControllerR* a = animationController.Get()) a->ChangeAnim(state);
}
