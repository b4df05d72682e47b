// The two doors of the hall: the swinging DoorOpeningR and the sliding DoorSlidingR.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/facilities/DoorOpeningR.h"
#include "game/facilities/DoorSlidingR.h"

ENGINE_COMPONENT(DoorOpeningR);
ENGINE_COMPONENT(DoorSlidingR);

namespace {
// The handle is reset as well as killed, so a finished or replaced tween is not touched again.
// Open and Close call this first: otherwise an old tween still running would pull the same wing
// towards the other pose.
void KillTween(engine::Tween& t) {
  if (t.IsActive()) t.Kill();
  t = {};
}
// Forgets one entry of `other`; false when it was not counted.
bool Forget(std::vector<engine::Ref<engine::Collider>>& inside, engine::Collider& other) {
  // Removes the first match only, since a collider that entered twice is listed twice and has to
  // leave twice. Returning at once also means the iterator that erase invalidated is not used
  // again.
  for (auto it = inside.begin(); it != inside.end(); ++it)
    if (it->Get() == &other) {
      inside.erase(it);
      return true;
    }
  return false;
}
// Drops the walkers that left without a word; whether any did.
bool Prune(std::vector<engine::Ref<engine::Collider>>& inside) {
  // A dead reference and a switched-off collider both count as gone. The result tells Update
  // whether the count has to be taken again, so a frame in which nobody vanished ends there.
  return std::erase_if(inside, [](const engine::Ref<engine::Collider>& c) { return !c || !c->IsActiveAndEnabled(); }) > 0;
}
}  // namespace

void DoorOpeningR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "leftDoor", leftDoor);
  engine::Field(v, "rightDoor", rightDoor);
  engine::Field(v, "leftAngle", leftAngle);
  engine::Field(v, "rightAngle", rightAngle);
  engine::Field(v, "timeDo", timeDo);
  engine::Field(v, "ease", ease);
  engine::Field(v, "obstacles", obstacles);
}

void DoorOpeningR::Start() {
  if (engine::Transform* t = leftDoor.Get()) t->SetLocalEulerAngles(engine::Vector3(0.0f));
  if (engine::Transform* t = rightDoor.Get()) t->SetLocalEulerAngles(engine::Vector3(0.0f));
  ActiveObstacles(false);
}

void DoorOpeningR::OnTriggerEnter(engine::Collider& other) {
  // Counted before the early return, so walkers who arrive at an open door also keep it open. They
  // do not turn the wings: the side is chosen by the one who found it shut.
  inside_.emplace_back(&other);
  numInside = static_cast<int>(inside_.size());
  if (isOppening) return;
  // Compares world x positions: a walker at x = 5 before a door at x = 3 gives true, one at x = 1
  // gives false.
  Open(other.transform()->Position().x > transform()->Position().x);
}

void DoorOpeningR::OnTriggerExit(engine::Collider& other) {
  // An exit for a collider no longer listed, for instance one Update already dropped, changes
  // nothing and cannot close the door a second time.
  if (!Forget(inside_, other)) return;
  numInside = static_cast<int>(inside_.size());
  if (numInside <= 0) Close();
}

void DoorOpeningR::Update() {
  if (!Prune(inside_)) return;
  numInside = static_cast<int>(inside_.size());
  // Runs only after someone was dropped, so a door opened by a direct call to Open, with nobody
  // listed, is not shut from here.
  if (numInside <= 0 && isOppening) Close();
}

void DoorOpeningR::Open(bool isGetIn) {
  ActiveObstacles(true);
  isOppening = true;
  KillTween(leftTween);
  KillTween(rightTween);
  // The sign mirrors both wings at once. With the default angles, true turns left to 90 and right
  // to -90; false turns them to -90 and 90.
  const float s = isGetIn ? 1.0f : -1.0f;
  if (engine::Transform* t = leftDoor.Get())
    leftTween = engine::Tweens::LocalRotate(t, {0, s * leftAngle, 0}, timeDo).SetEase(ease).SetLink(this);
  if (engine::Transform* t = rightDoor.Get())
    rightTween = engine::Tweens::LocalRotate(t, {0, s * rightAngle, 0}, timeDo).SetEase(ease).SetLink(this);
}

void DoorOpeningR::Close() {
  ActiveObstacles(false);
  isOppening = false;
  KillTween(leftTween);
  KillTween(rightTween);
  if (engine::Transform* t = leftDoor.Get())
    leftTween = engine::Tweens::LocalRotate(t, engine::Vector3(0.0f), timeDo).SetEase(ease).SetLink(this);
  if (engine::Transform* t = rightDoor.Get())
    rightTween = engine::Tweens::LocalRotate(t, engine::Vector3(0.0f), timeDo).SetEase(ease).SetLink(this);
}

void DoorOpeningR::ActiveObstacles(bool isActive) {
  for (const auto& o : obstacles)
    if (engine::NavMeshObstacle* obstacle = o.Get()) obstacle->SetEnabled(isActive);
}

void DoorSlidingR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "leftDoor", leftDoor);
  engine::Field(v, "rightDoor", rightDoor);
  engine::Field(v, "distance", distance);
  engine::Field(v, "timeDo", timeDo);
}

void DoorSlidingR::Start() {
  // Only x is reset, so the wings keep their own height and depth. Zero is the shut position that
  // Close returns to.
  for (engine::Transform* t : {leftDoor.Get(), rightDoor.Get()}) {
    if (!t) continue;
    engine::Vector3 p = t->LocalPosition();
    p.x = 0;
    t->SetLocalPosition(p);
  }
}

void DoorSlidingR::OnTriggerEnter(engine::Collider& other) {
  // Tested before the newcomer is added, so the wings start moving for the first walker only.
  // There is no separate open flag here; the count serves as one.
  if (numInside <= 0) Open();
  inside_.emplace_back(&other);
  numInside = static_cast<int>(inside_.size());
}

void DoorSlidingR::OnTriggerExit(engine::Collider& other) {
  if (!Forget(inside_, other)) return;
  numInside = static_cast<int>(inside_.size());
  if (numInside <= 0) Close();
}

void DoorSlidingR::Update() {
  if (!Prune(inside_)) return;
  numInside = static_cast<int>(inside_.size());
  if (numInside <= 0) Close();
}

void DoorSlidingR::Open() {
  KillTween(leftTween);
  KillTween(rightTween);
  // Both targets are absolute local x values measured from the shut position 0, so reopening a
  // half-closed door ends at the same place: -1 and 1 with the default distance.
  if (engine::Transform* t = leftDoor.Get()) leftTween = engine::Tweens::LocalMoveX(t, -distance, timeDo).SetLink(this);
  if (engine::Transform* t = rightDoor.Get()) rightTween = engine::Tweens::LocalMoveX(t, distance, timeDo).SetLink(this);
}

void DoorSlidingR::Close() {
  KillTween(leftTween);
  KillTween(rightTween);
  if (engine::Transform* t = leftDoor.Get()) leftTween = engine::Tweens::LocalMoveX(t, 0, timeDo).SetLink(this);
  if (engine::Transform* t = rightDoor.Get()) rightTween = engine::Tweens::LocalMoveX(t, 0, timeDo).SetLink(this);
}
