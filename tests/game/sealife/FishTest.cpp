/*
 * Builds a pool and a creature in it, moves time on with Frames or Seconds, and then reads the
 * creature's state. The first tests fix the schedule on which it looks for the camera and steers,
 * and later frame counts rest on that schedule. The fisherman is mostly announced by calling the
 * trigger's handlers by hand; the last test lets the creature notice him by distance. Settings of
 * the kind, the config or the template are made before the creature that should use them is built.
 */
#include "SeaLifeFixture.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/follow/TransformFollowerManager.h"
#include "game/sealife/FishLockR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"

namespace {

class FishTest : public SeaLifeFixture {
 protected:
  // The box is centred on the pool's position, so this sea reaches from -20 to 20 in x and z and
  // from -2 to 0 in height.
  FishPoolR* Sea() { return MakePool({0, -1, 0}, {{{0, 0, 0}, {40, 2, 40}}}, 0); }

  // A camera at the origin looking along +z, and the map's activity box around `fisherman`.
  void MakeMap(engine::Vector3 fisherman, float range) {
    engine::GameObject* camObject = world.CreateGameObject("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    world.BeginConstruction();
    auto* controller = world.CreateGameObject("Camera Rig")->AddComponent<CameraControllerR>();
    controller->cam = cam;
    auto* map = world.CreateGameObject("Map")->AddComponent<AquariumManagerR>();
    map->xRange = map->zRange = range;
    world.EndConstruction();
    map->fishermanPosition = fisherman;
  }
  // Calling the handler directly lets a test choose the frame on which someone comes near,
  // whatever the distance.
  void Enter(FishR* fish, engine::GameObject* who) { fish->PlayerTrigger()->OnEnter(who); }
  void Leave(FishR* fish, engine::GameObject* who) { fish->PlayerTrigger()->OnExit(who); }
  FishAnimationControllerR* Anim(FishR* fish) { return fish->AnimationController(); }
};

TEST_F(FishTest, VisibilityIsTestedEveryTenthFrameAndSteeringEveryEleventhSimulatedFrame) {
  // Simulated from the first visibility test on (frame 10): steering in its 11th frame, and so on.
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  struct Case {
    int frames, tests, steerings;
  };
  int done = 0;
  // The frame counts are running totals for one creature, so they must rise and each pass plays
  // only the difference. Simulation starts on frame 10, which makes frame 20 the 11th simulated
  // one; steering then follows on 31, 42, 53, 64, 75, 86 and 97, hence 8 by frame 100.
  for (const Case c : {Case{9, 0, 0}, {10, 1, 0}, {19, 1, 0}, {20, 2, 1}, {30, 3, 1}, {31, 3, 2}, {42, 4, 3}, {100, 10, 8}}) {
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_EQ(fish->VisibilityTestCount(), c.tests) << "after " << c.frames << " frames";
    EXPECT_EQ(fish->SteeringCount(), c.steerings) << "after " << c.frames << " frames";
  }
}

TEST_F(FishTest, ACreatureOffScreenAndOutOfRangeIsHiddenAndStill) {
  // The fisherman is at least 490 units from both creatures, far outside the range of 30, so only
  // the camera can keep one of them moving.
  MakeMap({0, 0, -500}, 30);
  FishR* behind = MakeFish(Sea(), {0, -1, -10});  // behind the camera, far from the fisherman
  FishR* seen = MakeFish(Sea(), {0, -1, 15});     // in front of the camera
  const engine::Vector3 start = behind->transform()->Position();
  const engine::Vector3 seenStart = seen->transform()->Position();
  Frames(40);
  EXPECT_FALSE(behind->CanBeSaw());
  EXPECT_FALSE(behind->CanActive());
  EXPECT_FALSE(behind->main->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(behind->transform()->Position().x, start.x);
  EXPECT_FLOAT_EQ(behind->transform()->Position().z, start.z);
  // An active creature would have steered on frames 20 and 31; zero shows that the simulation was
  // skipped, not just the drawing.
  EXPECT_EQ(behind->SteeringCount(), 0);
  EXPECT_TRUE(seen->CanBeSaw());
  EXPECT_TRUE(seen->main->gameObject()->ActiveSelf());
  EXPECT_GT(engine::math::Distance(seen->transform()->Position(), seenStart), 0.5f);
}

TEST_F(FishTest, ACreatureNearTheFishermanMovesWhileTheCameraDoesNotSeeIt) {
  // Fisherman and creature share x and z but are behind the camera. Being in range is enough to
  // move; the model shows only when the camera sees it.
  MakeMap({0, 0, -10}, 30);
  FishR* fish = MakeFish(Sea(), {0, -1, -10});
  const engine::Vector3 start = fish->transform()->Position();
  Frames(40);
  EXPECT_FALSE(fish->CanBeSaw());
  EXPECT_TRUE(fish->CanActive());
  EXPECT_FALSE(fish->main->gameObject()->ActiveSelf());
  EXPECT_GT(engine::math::Distance(fish->transform()->Position(), start), 0.5f);
}

TEST_F(FishTest, TheFishermanComingNearMakesItFleeAndLeavingEndsIt) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  engine::GameObject* man = MakeFisherman({2, -1, 0});
  Enter(fish, man);
  Frames(1);
  EXPECT_EQ(fish->NearbyStranger(), man);
  EXPECT_TRUE(fish->IsEscaping());
  EXPECT_EQ(Anim(fish)->LastState(), AnimalAnimationState::QuickSwim);
  // No frame runs between leaving and the checks, so the exit handler itself has to clear the
  // stranger, end the flight and set the swim animation.
  Leave(fish, man);
  EXPECT_EQ(fish->NearbyStranger(), nullptr);
  EXPECT_FALSE(fish->IsEscaping());
  EXPECT_EQ(Anim(fish)->LastState(), AnimalAnimationState::Swim);
}

TEST_F(FishTest, OnlyCatchingCharactersScareIt) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  Enter(fish, world.CreateGameObject("Another fish"));
  Frames(1);
  EXPECT_EQ(fish->NearbyStranger(), nullptr);
  EXPECT_FALSE(fish->IsEscaping());
  // A volume of the fisherman's own (its catcher) stands for the fisherman.
  engine::GameObject* man = MakeFisherman({2, -1, 0});
  // The volume is a child of the fisherman, and the creature has to remember the parent, not the
  // object that entered.
  Enter(fish, world.CreateGameObject("Catcher", man->transform()));
  Frames(1);
  EXPECT_EQ(fish->NearbyStranger(), man);
  EXPECT_TRUE(fish->IsEscaping());
}

TEST_F(FishTest, SwitchedOffOrHandedToATankItForgetsTheFishermanAndStopsFleeing) {
  for (bool toTank : {false, true}) {
    FishR* fish = MakeFish(Sea(), {0, -1, 0});
    engine::GameObject* man = MakeFisherman({2, -1, 0});
    Enter(fish, man);
    Frames(1);
    ASSERT_TRUE(fish->IsEscaping());
    // Neither case sends a Leave, so switching off has to drop the stranger by itself. For the
    // tank, the pool changes while the creature is still fleeing.
    if (toTank) {
      fish->SetPool(MakePool({50, 0, 0}, {{{0, 0, 0}, {2, 2, 2}}}), false);
      fish->transform()->SetPosition({50, 0, 0});
      fish->Active(false);
    } else {
      fish->Active(false);
    }
    EXPECT_EQ(fish->NearbyStranger(), nullptr) << (toTank ? "tank" : "off");
    EXPECT_FALSE(fish->IsEscaping()) << (toTank ? "tank" : "off");
    fish->Active(true);
    Frames(30);
    EXPECT_FALSE(fish->IsEscaping()) << (toTank ? "tank" : "off");
    // Back at cruising speed, with the percentage taken from the limited config in a tank and from
    // the free one in the sea.
    EXPECT_FLOAT_EQ(fish->Mover()->MoveSpeed(),
                    FishMoverR::DefaultBaseSpeed * (toTank ? config->LimitMoveConfig : config->FreeMoveConfig).BaseMoveSpeedPercent);
  }
}

TEST_F(FishTest, ACreatureInATankNeverLeapsAndCannotBeTouched) {
  // Leaping is allowed here, so its absence over 120 frames comes from the creature being in a
  // tank.
  config->CanSlide = true;
  FishR* fish = MakeFish(MakePool({0, 0, 0}, {{{0, 0, 0}, {20, 2, 20}}}), {0, 0, 0}, false);
  Frames(120);
  EXPECT_FALSE(fish->Mover()->IsSlliding());
  EXPECT_EQ(Anim(fish)->SlideCount(), 0);
  EXPECT_FALSE(fish->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(fish->PlayerTrigger()->MainCollider()->enabled());
  EXPECT_FLOAT_EQ(fish->Mover()->MoveConfig().BaseMoveSpeedPercent, config->LimitMoveConfig.BaseMoveSpeedPercent);
  EXPECT_TRUE(fish->IsActiving());
}

TEST_F(FishTest, AFreeCreatureHasItsColliderAndTriggerOnWhileActive) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  EXPECT_TRUE(fish->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(fish->PlayerTrigger()->MainCollider()->enabled());
  fish->Active(false);
  EXPECT_FALSE(fish->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(fish->PlayerTrigger()->MainCollider()->enabled());
}

TEST_F(FishTest, OutsideThePoolItTurnsBackEvenWithTheFishermanNearThenFlees) {
  FishR* fish = MakeFish(Sea(), {30, -1, 0});  // outside the 40 x 40 box
  engine::GameObject* man = MakeFisherman({28, -1, 0});
  Enter(fish, man);
  // By the schedule of the first test, steering runs on frame 20, with the creature 10 units past
  // the edge at x = 20, and again 11 frames later, after it was set down inside. Turning back wins
  // over fleeing, so the speed uses the turn-back percentage first and the escape percentage
  // afterwards.
  Frames(20);
  EXPECT_FALSE(fish->IsInbound());
  EXPECT_TRUE(fish->Mover()->IsTurningBack());
  EXPECT_FLOAT_EQ(fish->Mover()->MoveSpeed(), FishMoverR::DefaultBaseSpeed * config->FreeMoveConfig.TurnBackMoveSpeedPercent);
  fish->transform()->SetPosition({5, -1, 0});
  Frames(11);
  EXPECT_TRUE(fish->IsInbound());
  EXPECT_FALSE(fish->Mover()->IsTurningBack());
  EXPECT_FLOAT_EQ(fish->Mover()->MoveSpeed(), FishMoverR::DefaultBaseSpeed * config->EscapeMovePercent);
}

TEST_F(FishTest, AStrayCreatureSwimsBackIntoItsPool) {
  FishPoolR* pool = Sea();
  FishR* fish = MakeFish(pool, {40, -1, 5});
  fish->transform()->SetEulerAngles({0, 0, 0});  // heading along +z, away from the pool
  // The nearest edge is 20 units away at x = 20, and the creature starts out parallel to it, so
  // the time has to cover both the turn and the way back.
  Seconds(12);
  EXPECT_TRUE(pool->IsInBound(fish->transform()->Position()));
}

TEST_F(FishTest, AFleeStartedDuringALeapWaitsForItsEndAndLapsesIfTheFishermanLeft) {
  config->CanSlide = true;
  config->JumpDistance = 4;
  config->SlideTime = 1;
  for (bool leaves : {false, true}) {
    FishR* fish = MakeFish(Sea(), {0, -1, 0});
    fish->Mover()->jumpCaller.SetTime(1000, 1000);  // one leap only
    // A next time below zero makes the leap due already, so Slide has to accept the call. The leap
    // then lasts SlideTime, one second.
    fish->Mover()->jumpCaller.SetNextTime(-1);
    ASSERT_TRUE(fish->Mover()->Slide(fish->transform()->Position()));
    engine::GameObject* man = MakeFisherman({2, -1, 0});
    Enter(fish, man);
    Frames(10);
    EXPECT_FALSE(fish->IsEscaping());
    EXPECT_NE(Anim(fish)->LastState(), AnimalAnimationState::QuickSwim);
    if (leaves) Leave(fish, man);  // during the leap: nothing changes yet
    // This outlasts the leap. What counts is whether the fisherman is still near when it ends: if
    // he left, the waiting flight is dropped.
    Seconds(1.2f);
    EXPECT_FALSE(fish->Mover()->IsSlliding());
    EXPECT_EQ(fish->IsEscaping(), !leaves);
    EXPECT_EQ(Anim(fish)->LastState() == AnimalAnimationState::QuickSwim, !leaves);
    fish->Active(false);
  }
}

TEST_F(FishTest, ACatchTakesTheKindsTimeLessTheReductionAndASecondStartIsIgnored) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});  // CatchTime 2
  int completed = 0;
  FishR* got = nullptr;
  // The time is 2 * (1 - 0.25) = 1.5 seconds, so after 1.4 seconds progress is about 0.93 and the
  // next 0.2 pass the end. Had the second start taken over, it would have finished after 0.2
  // seconds and added 100.
  fish->StartCatch([&](FishR* f) { ++completed, got = f; }, 0.25f);
  fish->StartCatch([&](FishR*) { completed += 100; }, 0.9f);
  EXPECT_TRUE(fish->IsBeingCatched());
  EXPECT_FLOAT_EQ(fish->CatchDuration(), 1.5f);
  Seconds(1.4f);
  EXPECT_EQ(completed, 0);
  EXPECT_GT(fish->CatchProgress(), 0.8f);
  Seconds(0.2f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(got, fish);
  EXPECT_FALSE(fish->IsBeingCatched());
}

TEST_F(FishTest, AStoppedCatchNeverCompletes) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  int completed = 0;
  fish->StartCatch([&](FishR*) { ++completed; }, 0);
  Seconds(1);
  fish->StopCatch();
  EXPECT_FALSE(fish->IsBeingCatched());
  // A timer still running after the stop would reach its end within these two seconds.
  Seconds(2);
  EXPECT_EQ(completed, 0);
}

// Receives the creature when a catch is started with a component pointer instead of a function;
// the list shows which creature came and how often.
struct Catcher : engine::Component {
  std::vector<FishR*> caught;
  void CatchFish(FishR* f) { caught.push_back(f); }
};

TEST_F(FishTest, ACatcherIsCalledWithTheCreatureUnlessItIsGone) {
  FishR* a = MakeFish(Sea(), {0, -1, 0});
  FishR* b = MakeFish(Sea(), {5, -1, 0});
  auto* keeper = world.CreateGameObject("Catcher")->AddComponent<Catcher>();
  auto* gone = world.CreateGameObject("Gone")->AddComponent<Catcher>();
  a->StartCatch(keeper, 0);
  b->StartCatch(gone, 0);
  // The receiver goes while the catch is running. When the time is up, the creature has to end its
  // catch without calling the destroyed component.
  world.DestroyImmediate(gone->gameObject());
  Seconds(2.1f);
  ASSERT_EQ(keeper->caught.size(), 1u);
  EXPECT_EQ(keeper->caught[0], a);
  EXPECT_FALSE(b->IsBeingCatched());
}

TEST_F(FishTest, CaughtListenersFireOnceAndLateOnesWaitForTheNextCatch) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  int first = 0, late = 0;
  // Listeners are dropped once they have fired, so the second catch leaves first at 1. One added
  // during the firing is not called in that round but is kept for the next.
  fish->OnCatched([&](MarinerR* m) {
    ++first;
    EXPECT_EQ(m, fish);
    fish->OnCatched([&](MarinerR*) { ++late; });  // added while firing
  });
  fish->BeCatched();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(fish->IsActiving());
  EXPECT_EQ(Anim(fish)->LastState(), AnimalAnimationState::Catched);
  fish->BeCatched();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(FishTest, ALockedKindShowsItsLevelOnAScreenBadgeWhileTheFishermanIsNear) {
  engine::GameObject* canvas = world.CreateGameObject("Followers");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* layer = world.CreateGameObject("Layer", canvas->transform());
  auto& rect = engine::RectTransform::Ensure(*layer);
  canvas->AddComponent<KeloExtension::UI::TransformFollowerManager>()->worldFollowerParent = &rect;
  engine::GameObject* badge = world.CreateGameObject("FishLock", world.TemplateRoot());
  engine::RectTransform::Ensure(*badge);
  auto* badgeTemplate = badge->AddComponent<FishLockR>();
  badgeTemplate->levelText = world.CreateGameObject("Level", badge->transform())->AddComponent<engine::Text>();
  // The lock is part of the creature's template, so it has to be in place before MakeFish.
  auto* lock = world.CreateGameObject("Lock", fishTemplate->transform())->AddComponent<FishLockWorldR>();
  lock->followerTemplate = badgeTemplate;

  kind->LockLevel = 5;
  DataManagerR::SetLevel(2);
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  ASSERT_NE(fish->LockUI(), nullptr);
  EXPECT_FALSE(fish->LockUI()->HasFollower()) << "no badge until the fisherman comes near";
  engine::GameObject* man = MakeFisherman({2, -1, 0});
  Enter(fish, man);
  ASSERT_TRUE(fish->LockUI()->IsShown());
  FishLockR* shown = fish->LockUI()->Follower();
  EXPECT_EQ(shown->Target(), fish->LockUI()->transform()) << "the badge follows the creature";
  EXPECT_EQ(shown->transform()->Parent(), layer->transform()) << "and lives in the follower layer";
  EXPECT_EQ(shown->levelText->text(), "5");
  Leave(fish, man);
  EXPECT_FALSE(fish->LockUI()->IsShown());
  EXPECT_TRUE(shown->IsInPool()) << "the badge goes back to its pool";
  // A level equal to LockLevel already unlocks the kind: 2 against 5 shows the badge, 5 against 5
  // does not.
  DataManagerR::SetLevel(5);  // catchable now: no badge
  Enter(fish, man);
  EXPECT_FALSE(fish->LockUI()->IsShown());
}

TEST_F(FishTest, ANewKindReplacesTheModelAndHidesTheCreatureUntilTheNextTest) {
  FishR* fish = MakeFish(Sea(), {0, -1, 0});
  Frames(10);
  ASSERT_TRUE(fish->main->gameObject()->ActiveSelf());
  auto other = std::make_shared<MarinerDataR>();
  other->ID = "pufferfish";
  other->modelShape = "Sphere";
  other->modelSize = {0.5f, 0.5f, 0.6f};
  other->bodyColor = {1, 1, 0, 1};
  // The new model is there at once but stays hidden until the next visibility test on frame 20, so
  // its renderer is looked up with inactive objects included.
  fish->SetData(other.get());
  EXPECT_FALSE(fish->main->gameObject()->ActiveSelf());
  EXPECT_FALSE(fish->CanBeSaw());
  ASSERT_NE(fish->CurrentModel(), nullptr);
  int shown = 0;  // the old model went back to the object pool
  for (FishModelR* m : fish->main->gameObject()->GetComponentsInChildren<FishModelR>(true))
    shown += m->gameObject()->ActiveSelf();
  EXPECT_EQ(shown, 1);
  auto* r = fish->CurrentModel()->GetComponentInChildren<engine::MeshRenderer>(true);
  EXPECT_EQ(r->mesh, engine::MeshKind::Sphere);
  EXPECT_EQ(r->material.color, (engine::Color{1, 1, 0, 1}));
  Frames(10);
  EXPECT_TRUE(fish->main->gameObject()->ActiveSelf());
}

}  // namespace

namespace {

class FishStrangerTest : public SeaLifeFixture {};

TEST_F(FishStrangerTest, WithoutATriggerTheFocusedFishermanIsNoticedByDistance) {
  kind->StrangerDetectRange = 5;
  FishPoolR* pool = MakePool({0, -1, 0}, {{{0, 0, 0}, {40, 2, 40}}}, 0);
  world.BeginConstruction();
  auto* map = world.CreateGameObject("Map")->AddComponent<AquariumManagerR>();
  world.EndConstruction();
  FishR* fish = MakeFish(pool, {0, -1, 0});
  fish->detectStrangerByDistance = true;
  fish->Mover()->Active(false);  // keep it in place
  engine::GameObject* man = MakeFisherman({0, 3, 8});
  map->player = man->GetComponent<FisherManR>();
  // Twelve frames take the creature past its first visibility test on frame 10; after that, two
  // frames are enough to notice each move of the fisherman.
  Frames(12);
  EXPECT_EQ(fish->NearbyStranger(), nullptr);
  // On the plane this is sqrt(9 + 12.25) = 4.6, inside the range of 5. With the 4 units of height
  // it would be about 6.1, and he would be missed.
  man->transform()->SetPosition({3, 3, 3.5f});  // 4.6 away on the water plane; the height is not counted
  Frames(2);
  EXPECT_EQ(fish->NearbyStranger(), man);
  EXPECT_TRUE(fish->IsEscaping());
  // Forgetting uses a wider limit than noticing: 5.3 is still remembered and 5.6 is not. Without
  // the margin, a fisherman at the edge could start and end the flight again and again.
  man->transform()->SetPosition({0, 3, 5.3f});  // beyond the range but within the margin
  Frames(2);
  EXPECT_EQ(fish->NearbyStranger(), man);
  man->transform()->SetPosition({0, 3, 5.6f});
  Frames(2);
  EXPECT_EQ(fish->NearbyStranger(), nullptr);
  EXPECT_FALSE(fish->IsEscaping());
}

}  // namespace
