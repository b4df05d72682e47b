/*
 * Guides the player through the world with arrows, a camera tour and a moving hand. The catch and
 * collect tutorials point an arrow at a creature, remember it in target_ and move on when that
 * creature reports its catch. The release tutorial reacts to a push at a full tank and clears its
 * arrow once the bag has room. The tour and the hand need no creature: one completes after its
 * last point, the other on the first real joystick move.
 */
#include "game/tutorial/GuidedTutorials.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/Tweens.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/ReleaseFishPointR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/FisherManR.h"
#include "game/profile/BagDataR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(CatchFishTutorialR);
ENGINE_COMPONENT(CollectStaticMarinerTutorialR);
ENGINE_COMPONENT(ReleaseFishTutorialR);
ENGINE_COMPONENT(TutorialFocusR);
ENGINE_COMPONENT(MovingTutorialR);

namespace {
constexpr float kReaimDelay = 0.1f;  // real seconds between a catch and the next arrow

// Null while the map or its player is missing; the callers then do without the bag's event.
BagDataR* PlayersBag() {
  AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* player = map ? map->Player() : nullptr;
  return player ? player->MainBagData() : nullptr;
}
}  // namespace

// --- catch ---

void CatchFishTutorialR::VisitFields(engine::FieldVisitor& v) {
  TutorialR::VisitFields(v);
  engine::Field(v, "fishManager", fishManager);
  engine::Field(v, "pathTutorial", pathTutorial);
}

// A bag that can take no more ends the tutorial, however many creatures were caught. A tutorial
// completed earlier does not listen at all.
void CatchFishTutorialR::Start() {
  if (IsCompleted()) return;
  if (BagDataR* bag = PlayersBag())
    abilitySub_ = bag->OnChangeAbility.Listen([this](bool canGet) {
      if (!canGet) Complete();
    });
}

void CatchFishTutorialR::Begin() {
  TutorialR::Begin();
  // A second Begin would otherwise leave two loops running, both placing arrows through
  // showingTutorial.
  engine::StopAllRoutines(this);
  engine::StartRoutine(this, IEShow());
}

engine::Routine CatchFishTutorialR::IEShow() {
  while (!IsCompleted()) {
    // Completion is part of both waits, so the loop can leave even if no creature ever turns up.
    // If ShowStep places no arrow, the second wait passes at once and the loop tries again after
    // the pause.
    co_await engine::Until{[this] { return IsCompleted() || (fishManager && fishManager->GetNearestFish()); }};
    if (IsCompleted()) break;
    ShowStep();
    // The arrow goes when its creature is caught (by anyone) or leaves the world.
    co_await engine::Until{[this] { return IsCompleted() || !showingTutorial; }};
    co_await engine::RealSeconds{kReaimDelay};
  }
}

void CatchFishTutorialR::ShowStep() {
  FishR* fish = fishManager ? fishManager->GetNearestFish() : nullptr;
  if (!fish) return;
  // The old arrow goes back before its reference is overwritten, so only one is out at a time.
  PathTutorialR::Recycle(showingTutorial);
  showingTutorial = PathTutorialR::SpawnFromFocus(pathTutorial.Get(), fish->transform());
  target_ = fish;
  // The creature may outlive this tutorial, so its listener holds a Ref and checks it.
  engine::Ref<CatchFishTutorialR> self(this);
  fish->OnCatched([self](MarinerR* m) {
    if (CatchFishTutorialR* t = self.Get()) t->OnCatchedMariner(m);
  });
}

void CatchFishTutorialR::OnCatchedMariner(MarinerR* mariner) {
  // A listener left on a creature pointed at earlier moves nothing.
  if (!mariner || mariner != target_.Get()) return;
  // Giving the arrow back is also what lets IEShow go on, as its second wait watches
  // showingTutorial.
  target_ = nullptr;
  PathTutorialR::Recycle(showingTutorial);
}

// The bag listener is dropped along with the arrow, so a later change of the bag cannot complete
// the tutorial again.
void CatchFishTutorialR::Complete() {
  TutorialR::Complete();
  target_ = nullptr;
  PathTutorialR::Recycle(showingTutorial);
  abilitySub_ = {};
  engine::Log::Info("Complete catch fish tutorial");
}

// --- collect ---

void CollectStaticMarinerTutorialR::VisitFields(engine::FieldVisitor& v) {
  TutorialR::VisitFields(v);
  engine::Field(v, "staticMarinerSpawner", staticMarinerSpawner);
  engine::Field(v, "pathTutorial", pathTutorial);
  engine::Field(v, "totalStep", totalStep);
}

// The count is saved under the tutorial's own ID, so two collect tutorials do not share progress.
// It reads 0 before the first catch.
int CollectStaticMarinerTutorialR::Step() { return engine::Prefs::GetInt(COLLECT_STATIC_MARINER_STEP + UniqueID(), 0); }
void CollectStaticMarinerTutorialR::SetStep(int value) { engine::Prefs::SetInt(COLLECT_STATIC_MARINER_STEP + UniqueID(), value); }

void CollectStaticMarinerTutorialR::Begin() {
  TutorialR::Begin();
  engine::StopAllRoutines(this);
  engine::StartRoutine(this, IEStep());
}

// Handles a single creature and then ends; the next round comes from OnCatchedMariner calling
// Begin. The spawner must implement IStoredMarinerSource, or no arrow is shown and the step does
// not advance.
engine::Routine CollectStaticMarinerTutorialR::IEStep() {
  auto* source = dynamic_cast<IStoredMarinerSource*>(staticMarinerSpawner.Get());
  if (!source) {
    engine::Log::Warning("[CollectStaticMarinerTutorialR] " + gameObject()->Path() + ": no sea-floor spawner");
    co_return;
  }
  // The spawner may be empty for now, so the arrow waits until it stores a creature.
  co_await engine::Until{[source] { return source->GetStoredMariner() != nullptr; }};
  MarinerR* mariner = source->GetStoredMariner();
  PathTutorialR::Recycle(showingTutorial);
  showingTutorial = PathTutorialR::SpawnFromFocus(pathTutorial.Get(), mariner->transform());
  target_ = mariner;
  engine::Ref<CollectStaticMarinerTutorialR> self(this);
  mariner->OnCatched([self](MarinerR* m) {
    if (CollectStaticMarinerTutorialR* t = self.Get()) t->OnCatchedMariner(m);
  });
}

void CollectStaticMarinerTutorialR::OnCatchedMariner(MarinerR* mariner) {
  if (!mariner || mariner != target_.Get() || IsCompleted()) return;
  // Cleared before the step is counted, so a second report of the same creature fails the test
  // above.
  target_ = nullptr;
  PathTutorialR::Recycle(showingTutorial);
  SetStep(Step() + 1);
  engine::Log::Info("On catch mariner");
  // With a totalStep of 3, the first two catches save 1 and 2 and lead to another Begin, and the
  // third saves 3 and completes. The count comes from the saved value, so earlier progress is
  // included.
  if (Step() >= totalStep) {
    Complete();
    return;
  }
  engine::Ref<CollectStaticMarinerTutorialR> self(this);
  // Completion is checked again after the delay, as the tutorial may have ended in the meantime.
  engine::Tweens::DelayedCall(kReaimDelay, [self] {
    if (CollectStaticMarinerTutorialR* t = self.Get(); t && !t->IsCompleted()) t->Begin();
  }).SetLink(this);
}

// --- release ---

void ReleaseFishTutorialR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "pathTutorial", pathTutorial);
  engine::Field(v, "releasePoints", releasePoints);
}

void ReleaseFishTutorialR::Awake() { fullSub_ = FishTankR::OnTryPushWhenFull.Listen(this, &ReleaseFishTutorialR::OnTryPushWhenFull); }

void ReleaseFishTutorialR::Start() {
  // Points set in the layout take precedence; the world is searched only when there are none.
  if (releasePoints.empty())
    for (ReleaseFishPointR* p : world().FindObjectsOfType<ReleaseFishPointR>(true)) releasePoints.push_back(p);
  if (BagDataR* bag = PlayersBag())
    abilitySub_ = bag->OnChangeAbility.Listen([this](bool canGet) {
      // Room in the bag means the release is done or no longer needed. Forgetting the tank lets
      // the same one bring the arrow back the next time it is full.
      if (!canGet) return;
      PathTutorialR::Recycle(showingTutorial);
      currentTank = nullptr;
    });
}

// Takes the first point in list order that accepts this kind, not the nearest one.
ReleaseFishPointR* ReleaseFishTutorialR::GetReleasablePoint(const MarinerDataR* kind) const {
  for (const engine::Ref<ReleaseFishPointR>& p : releasePoints)
    if (p && p->CanRelease(kind)) return p.Get();
  return nullptr;
}

// Repeated pushes at the same tank are ignored, so the arrow is not spawned anew each time. The
// tank is remembered even when no point accepts its fish. Once IsReleasedFish is true no further
// arrow is shown.
void ReleaseFishTutorialR::OnTryPushWhenFull(FishTankR* tank) {
  if (!tank || ReleaseFishPointR::IsReleasedFish() || tank == currentTank.Get()) return;
  currentTank = tank;
  if (ReleaseFishPointR* point = GetReleasablePoint(tank->fishData.Get())) ShowTutorial(point->transform());
}

void ReleaseFishTutorialR::ShowTutorial(engine::Transform* destination) {
  PathTutorialR::Recycle(showingTutorial);
  showingTutorial = PathTutorialR::SpawnFromFocus(pathTutorial.Get(), destination);
}

// --- camera tour ---

void TutorialFocusR::VisitFields(engine::FieldVisitor& v) {
  TutorialR::VisitFields(v);
  engine::Field(v, "CFTPoints", CFTPoints);
}

void TutorialFocusR::Begin() {
  TutorialR::Begin();
  engine::StartRoutine(this, IEFocus(nullptr));
}

// Plays the same tour as Begin but with a callback at the end; it too finishes by completing the
// tutorial.
void TutorialFocusR::FocusCamera(std::function<void()> finish) { engine::StartRoutine(this, IEFocus(std::move(finish))); }

engine::Routine TutorialFocusR::IEFocus(std::function<void()> finish) {
  for (size_t i = 0; i < CFTPoints.size(); ++i) {
    CameraControllerR* cam = CameraControllerR::Ins();
    engine::Transform* point = CFTPoints[i].Get();
    // An empty point, or one reached while there is no camera, is skipped without a wait.
    if (!cam || !point) continue;
    cam->SetCameraFollow(point, true);
    // The extra second holds the view after the camera arrives: a change time of 2 gives a wait of
    // 3 seconds per point.
    co_await engine::Seconds{cam->TimeChangeCamera() + 1.0f};
  }
  // The camera goes back to the fisherman before finish runs, so the callback starts with the
  // normal view. With no points at all the routine comes straight here.
  if (AquariumManagerR* map = AquariumManagerR::Ins())
    if (FisherManR* f = map->FocusingFisherMan()) f->RefocusCamera();
  if (finish) finish();
  Complete();
}

// --- moving hint ---

void MovingTutorialR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "time", time);
  engine::Field(v, "hand", hand);
  engine::Field(v, "paths", paths);
  engine::Field(v, "tutorial", tutorial);
}

void MovingTutorialR::Start() {
  if (TutorialR* t = tutorial.Get(); t && t->IsCompleted()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Transform* h = hand.Get();
  std::vector<engine::Vector3> points;
  // Positions are read as local and applied as local to the hand, so the points and the hand need
  // the same parent frame to line up.
  for (const engine::Ref<engine::Transform>& p : paths)
    if (p) points.push_back(p->LocalPosition());
  if (h && !points.empty()) {
    // The hand starts on the first point, and each loop jumps back there from the last one.
    h->SetLocalPosition(points.front());
    engine::Tweens::LocalPath(h, points, time, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(this);
  }
  moveSub_ = ControlPositionJoyStick::OnChangeMoveInput.Listen([this](engine::Vector2 input) {
    // Ignores joystick noise on both axes: an input of (0.005, 0) does nothing, while (0.02, 0)
    // counts as moving.
    if (std::fabs(input.x) <= 0.01f && std::fabs(input.y) <= 0.01f) return;
    if (TutorialR* t = tutorial.Get()) t->Complete();
    moveSub_ = {};
    gameObject()->SetActive(false);
  });
}

// The move event is static and can outlive this object, while its listener holds a bare this, so
// the subscription must go here.
void MovingTutorialR::OnDestroy() { moveSub_ = {}; }
