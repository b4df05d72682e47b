/*
 * Draws a pooled arrow that follows two transforms, redrawing the line each LateUpdate until the
 * target is gone or inactive, when the arrow recycles itself. SpawnFromFocus takes an arrow from
 * the pool, shows it and returns a handle with its spawn count; Recycle gives it back through that
 * handle. The spawn count is what keeps an old handle from touching an arrow that has since been
 * spawned again.
 */
#include "game/tutorial/PathTutorialR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "foundation/common/PoolObjects.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/FisherManR.h"

ENGINE_COMPONENT(PathTutorialR);
ENGINE_COMPONENT(LineOffsetAnimationR);

PathTutorialR* ArrowHandle::Get() const {
  PathTutorialR* a = arrow.Get();
  // A handle made at spawn 3 yields null once the same object is spawned again and counts 4,
  // though its reference still points at a live arrow.
  return a && !a->IsInPool() && a->SpawnCount() == spawn ? a : nullptr;
}

void PathTutorialR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "pointerArrow", pointerArrow);
}

void PathTutorialR::Awake() {
  RecylableObject::Awake();
  line_ = gameObject()->GetComponentInChildren<engine::LineRenderer>(true);
  // The line follows the player into the boat and back out.
  refocusSub_ = FisherManR::OnRefocus.Listen([this](engine::Transform* focus) {
    if (focus) startPosition = focus;
  });
}

void PathTutorialR::OnSpawn() {
  RecylableObject::OnSpawn();
  ++spawnCount_;
  isShowing = false;
  startPosition = nullptr;
  targetPosition = nullptr;
}

void PathTutorialR::Recyle() {
  // Both are cleared before Draw, which then empties the line and hides the pointer, so nothing
  // stays visible when the arrow goes back to the pool.
  isShowing = false;
  targetPosition = nullptr;
  Draw();
  engine::Log::Info("Recyle");
  RecylableObject::Recyle();
}

void PathTutorialR::Show(engine::Transform* start, engine::Transform* target) {
  startPosition = start;
  targetPosition = target;
  isShowing = true;
  Draw();
}

void PathTutorialR::LineEnds(engine::Vector3& start, engine::Vector3& target) {
  // The higher height is taken before either end changes. Heights 1 and -3 become 1.2 and 1.2,
  // while 1 and 0.5 stay sloped at 1.2 and 0.7.
  const float higher = std::max(start.y, target.y);
  if (start.y < 0) start.y = higher;
  if (target.y < 0) target.y = higher;
  start.y += LineLift;
  target.y += LineLift;
}

void PathTutorialR::LateUpdate() {
  engine::Transform* target = targetPosition.Get();
  // A target under an inactive parent counts as gone too.
  if (isShowing && (!target || !target->gameObject()->ActiveInHierarchy())) {
    Recyle();  // the creature was caught and parked, or the object is gone
    return;
  }
  Draw();
}

void PathTutorialR::Draw() {
  engine::LineRenderer* l = line_.Get();
  engine::Transform* start = startPosition.Get();
  engine::Transform* target = targetPosition.Get();
  const bool show = isShowing && start && target;
  if (engine::Transform* p = pointerArrow.Get()) {
    if (p->gameObject()->ActiveSelf() != show) p->gameObject()->SetActive(show);
    if (show) p->SetPosition(target->Position());
  }
  if (!l) return;
  if (!show) {
    l->SetPositionCount(0);
    return;
  }
  engine::Vector3 a = start->Position(), b = target->Position();
  LineEnds(a, b);
  l->SetPositions({a, b});
}

ArrowHandle PathTutorialR::SpawnFromFocus(PathTutorialR* tmpl, engine::Transform* target) {
  auto* pool = KeloExtension::PoolObjects::Ins();
  if (!tmpl || !pool || !target) return {};
  PathTutorialR* arrow = pool->Spawn(tmpl);
  if (!arrow) return {};
  // Without a focused fisherman the start is null and nothing is drawn, but the arrow stays
  // spawned and appears when OnRefocus delivers a start.
  FisherManR* focus = AquariumManagerR::Ins() ? AquariumManagerR::Ins()->FocusingFisherMan() : nullptr;
  arrow->Show(focus ? focus->transform() : nullptr, target);
  return {engine::Ref<PathTutorialR>(arrow), arrow->SpawnCount()};
}

void PathTutorialR::Recycle(ArrowHandle& handle) {
  if (PathTutorialR* a = handle.Get()) a->Recyle();
  handle = {};
}

void LineOffsetAnimationR::Awake() { line_ = gameObject()->GetComponent<engine::LineRenderer>(); }

void LineOffsetAnimationR::Update() {
  if (engine::LineRenderer* l = line_.Get()) l->GetMaterial().ScrollTexture({speed * world().time.deltaTime, 0});
}
