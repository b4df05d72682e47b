// The guided tutorials: the path arrow's line and its return to the pool, the catch tutorial's
// arrow from creature to creature, the collecting tutorial's count across a restart and the
// moving hint.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "game/flow/CameraControllerR.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/sealife/MarinerR.h"
#include "game/tutorial/GuidedTutorials.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/ExpectNear.h"

namespace {

// The tests make tutorials and their surroundings, finish them with Build, then step the world by
// frames or seconds and look at which arrow a tutorial is showing. The tutorials are given the
// same arrow template, and parked arrows are handed out again, so several tests follow who holds
// an arrow and when it is let go. References between objects are mostly set before Build.
// Positions are compared here to within 1e-5, with a name that tells which of several comparisons
// failed.
void Near(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
  SCOPED_TRACE(what);
  testsupport::ExpectNear(actual, expected, 1e-5f);
}

class GuidedTest : public TutorialFixture {
 protected:
  // The level is set before the manager is made, and the quota is the single entry of its table by
  // level. A quota of 0 gives a sea with no creatures, which a test can fill later.
  FishManagerR* Sea(int quota) {
    DataManagerR::SetLevel(1);
    return MakeManager({0, -1, 40}, {{{0, 0, 0}, {20, 2, 20}}}, 0, {quota});
  }
  CatchFishTutorialR* Catching(FishManagerR* sea) {
    auto* t = Make<CatchFishTutorialR>("catch");
    t->fishManager = sea;
    t->pathTutorial = arrowTemplate;
    Build();
    return t;
  }
  TutorialPointR* Point(const std::string& id) {
    auto* t = Make<TutorialPointR>(id);
    t->pathTutorial = arrowTemplate;
    Build();
    return t;
  }
  // Caught by someone: the listeners hear it, and the creature goes back to its pool.
  void Catch(FishR* fish) {
    // The catch is announced while the creature is still out of its pool. Calling Recyle alone
    // stands for a creature that leaves without being caught, a case one test needs.
    fish->BeCatched();
    fish->Recyle();
  }
};

TEST_F(GuidedTest, TheLineRunsAboveTheWaterAndTheGround) {
  struct Case {
    const char* name;
    engine::Vector3 start, target, wantStart, wantTarget;
  };
  // An end below 0 takes the other end's height, the start being settled first, and then both are
  // raised by 0.2. With -2 and 1 both ends land at 1.2. With -2 and -1 the start takes -1, the
  // target finds the same height there, and both end at -0.8; settling the target first would give
  // -1.8.
  const Case cases[] = {
      {"start under water", {0, -2, 0}, {5, 1, 0}, {0, 1.2f, 0}, {5, 1.2f, 0}},
      {"start above water", {0, 0.5f, 0}, {5, 1, 0}, {0, 0.7f, 0}, {5, 1.2f, 0}},
      {"target under water", {0, 0, 0}, {5, -3, 0}, {0, 0.2f, 0}, {5, 0.2f, 0}},
      {"both under water", {0, -2, 0}, {5, -1, 0}, {0, -0.8f, 0}, {5, -0.8f, 0}},
  };
  for (const Case& c : cases) {
    // LineEnds changes its arguments in place, so each case is copied first.
    engine::Vector3 s = c.start, t = c.target;
    PathTutorialR::LineEnds(s, t);
    Near(s, c.wantStart, c.name);
    Near(t, c.wantTarget, c.name);
  }
}

TEST_F(GuidedTest, TheArrowDrawsItsLineAndGoesBackToThePoolWithItsTarget) {
  engine::GameObject* player = MakeFisherman({0, 0.5f, 0});
  map->player = player->GetComponent<FisherManR>();
  TutorialPointR* point = Point("point");
  point->transform()->SetPosition({4, 0, 3});
  point->CheckToShow();
  PathTutorialR* arrow = point->ShowingArrow();
  ASSERT_NE(arrow, nullptr);
  // The line is laid during a frame, so one must pass before its points are read.
  Frames(1);
  ASSERT_EQ(arrow->Line()->positionCount(), 2);
  Near(arrow->Line()->GetPosition(0), {0, 0.7f, 0}, "from the player");
  Near(arrow->Line()->GetPosition(1), {4, 0.2f, 3}, "to the point");
  EXPECT_TRUE(arrow->pointerArrow->gameObject()->ActiveSelf());
  // Only the line is raised by 0.2; the pointer stands at the point's own height of 0.
  Near(arrow->pointerArrow->Position(), {4, 0, 3}, "the arrow over the point");

  // Nobody tells the arrow about this. It finds its target inactive in the next frame, empties its
  // line and parks itself.
  point->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(arrow->IsInPool()) << "its target is gone";
  EXPECT_EQ(arrow->Line()->positionCount(), 0);
  EXPECT_EQ(point->ShowingArrow(), nullptr);
}

TEST_F(GuidedTest, TheCatchArrowWaitsForACreatureAndMovesOnlyWithThePointedOne) {
  FishManagerR* sea = Sea(0);
  CatchFishTutorialR* t = Catching(sea);
  t->CheckToShow();
  Frames(5);
  EXPECT_EQ(t->ShowingArrow(), nullptr) << "an empty pool: nothing to point at";
  // Two creatures are needed, one to be pointed at and one to be caught without disturbing the
  // arrow. The new quota is applied by the level change that follows.
  sea->quantitiesByLevel = {2};
  sea->OnLevelChange();
  ASSERT_TRUE(RunUntil([&] { return t->ShowingArrow() != nullptr; }, 1));
  FishR* pointed = static_cast<FishR*>(t->PointedMariner());
  ASSERT_NE(pointed, nullptr);
  Frames(2);
  FishR* other = nullptr;
  // An entry may hold no creature, so it is tested before it is compared.
  for (const auto& f : sea->SpawnedFishes())
    if (f && f.Get() != pointed) other = f.Get();
  ASSERT_NE(other, nullptr);
  PathTutorialR* arrow = t->ShowingArrow();
  Catch(other);
  Frames(2);
  EXPECT_EQ(t->ShowingArrow(), arrow) << "another creature caught: the arrow stays";
  EXPECT_EQ(t->PointedMariner(), pointed);
  Catch(pointed);
  // No frame has run since the catch, so the arrow must be dropped by the catch event itself and
  // not by a later update.
  EXPECT_EQ(t->ShowingArrow(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return t->ShowingArrow() != nullptr; }, 1)) << "re-aimed after 0.1 s";
  EXPECT_NE(t->PointedMariner(), pointed);
  t->Complete();
  EXPECT_EQ(t->ShowingArrow(), nullptr);
  EXPECT_EQ(Saved("catch"), 1);
}

TEST_F(GuidedTest, ACatchArrowHandedToAnotherTutorialIsNotParkedByTheCatchTutorial) {
  FishManagerR* sea = Sea(1);
  CatchFishTutorialR* t = Catching(sea);
  t->CheckToShow();
  ASSERT_TRUE(RunUntil([&] { return t->ShowingArrow() != nullptr; }, 1));
  PathTutorialR* arrow = t->ShowingArrow();
  // The creature leaves without being caught: the arrow parks itself with its target.
  static_cast<FishR*>(t->PointedMariner())->Recyle();
  // The arrow sees that its target has gone only when a frame runs.
  Frames(1);
  ASSERT_TRUE(arrow->IsInPool());
  TutorialPointR* point = Point("next");
  point->CheckToShow();
  // The rest of the test depends on this reuse: with a different arrow, completing the first
  // tutorial could not disturb the second one's.
  ASSERT_EQ(point->ShowingArrow(), arrow) << "the pool hands the same arrow out again";
  // A tutorial that still kept its old reference would park an arrow now guiding the player
  // somewhere else.
  t->Complete();
  EXPECT_FALSE(arrow->IsInPool()) << "the catch tutorial let go of it when it parked";
  EXPECT_TRUE(arrow->IsShowing());
  EXPECT_EQ(point->ShowingArrow(), arrow);
}

// Lets a test decide which creature lies on the floor; while nothing is stored the tutorial gets
// null and has nothing to point at.
class FakeSeaFloor : public engine::Component, public IStoredMarinerSource {
 public:
  MarinerR* GetStoredMariner() override { return stored.Get(); }
  engine::Ref<MarinerR> stored;
};

TEST_F(GuidedTest, TheCollectingTutorialCountsAcrossARestart) {
  FishManagerR* sea = Sea(3);
  Frames(5);
  std::vector<FishR*> lying;
  for (const auto& f : sea->SpawnedFishes()) lying.push_back(f.Get());
  ASSERT_EQ(lying.size(), 3u);
  // Called twice with the same ID. The saved step's key ends in that ID, and this is how the
  // second tutorial finds the progress of the first.
  auto collecting = [&] {
    auto* t = Make<CollectStaticMarinerTutorialR>("collect");
    auto* floor = t->gameObject()->AddComponent<FakeSeaFloor>();
    t->staticMarinerSpawner = floor;
    t->pathTutorial = arrowTemplate;
    Build();
    return std::make_pair(t, floor);
  };
  auto [t, floor] = collecting();
  t->CheckToShow();
  Frames(2);
  EXPECT_EQ(t->ShowingArrow(), nullptr) << "nothing lies on the floor yet";
  floor->stored = lying[0];
  Frames(1);
  ASSERT_NE(t->ShowingArrow(), nullptr);
  lying[0]->BeCatched();
  EXPECT_EQ(t->Step(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("COLLECT_STATIC_MARINER_STEP_collect", 0), 1);

  // A restart: the same tutorial, made again, needs two more.
  world.Destroy(t->gameObject());
  // The frame lets the old tutorial go before another with the same ID is made, so that only the
  // new one hears the next catch.
  Frames(1);
  auto [again, floor2] = collecting();
  floor2->stored = lying[1];
  again->CheckToShow();
  Frames(1);
  lying[1]->BeCatched();
  EXPECT_FALSE(again->IsCompleted());
  floor2->stored = lying[2];
  // The creature on the floor has changed, so the tutorial is given time to turn to it before it
  // is caught.
  Seconds(0.2f);
  lying[2]->BeCatched();
  // One step was read back from the prefs and two were added after the restart.
  EXPECT_EQ(again->Step(), 3);
  EXPECT_TRUE(again->IsCompleted());
}

TEST_F(GuidedTest, TheReleaseHintShowsOncePerFullTankInARow) {
  FishManagerR* sea = Sea(1);
  auto* point = Make<ReleaseFishPointR>("release");
  point->fishManagers = {sea};
  FishTankR* first = Make<FishTankR>("tank1");
  FishTankR* second = Make<FishTankR>("tank2");
  // Both tanks hold the same kind, so the same release point serves them and only the tank differs
  // between the calls.
  first->fishData = engine::AssetRef<MarinerDataR>(kind);
  second->fishData = engine::AssetRef<MarinerDataR>(kind);
  auto* hint = Make<ReleaseFishTutorialR>("hint");
  hint->pathTutorial = arrowTemplate;
  Build();
  Frames(1);
  // The event is raised by hand, which saves filling a tank and pushing one more creature at it.
  FishTankR::OnTryPushWhenFull(first);
  PathTutorialR* arrow = hint->ShowingArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Target(), point->transform()) << "the release point of the tank's kind";
  // The pool may hand out the same arrow again, so comparing pointers cannot tell a fresh showing
  // from an old one. The spawn count can.
  const int spawn = arrow->SpawnCount();
  FishTankR::OnTryPushWhenFull(first);
  EXPECT_EQ(hint->ShowingArrow(), arrow);
  EXPECT_EQ(arrow->SpawnCount(), spawn) << "the same full tank again: not spawned again";
  FishTankR::OnTryPushWhenFull(second);
  ASSERT_NE(hint->ShowingArrow(), nullptr);
  EXPECT_EQ(hint->ShowingArrow()->SpawnCount(), spawn + 1) << "another full tank shows it anew";
  EXPECT_EQ(hint->CurrentTank(), second);

  engine::Prefs::SetInt(ReleaseFishPointR::IS_RELEASED_FISH, 1);
  // The first tank differs from the current one and would normally bring a new hint, so a current
  // tank that stays the second shows the call was ignored.
  FishTankR::OnTryPushWhenFull(first);
  EXPECT_EQ(hint->CurrentTank(), second) << "a player who has released once gets no hint";
}

TEST_F(GuidedTest, TheCameraTourVisitsEachPlaceThenComesBackToThePlayerAndCompletes) {
  engine::GameObject* player = MakeFisherman({0, 0, 0});
  map->player = player->GetComponent<FisherManR>();
  auto* cams = Make<CameraControllerR>("cameras");
  for (const char* name : {"Cam A", "Cam B"})
    cams->cameras.emplace_back(world.CreateGameObject(name)->AddComponent<engine::VirtualCamera>());
  auto* tour = Make<TutorialFocusR>("tour");
  for (float x : {10.0f, 20.0f}) {
    engine::GameObject* p = world.CreateGameObject("Place", tour->transform());
    p->transform()->SetPosition({x, 1, 0});
    tour->CFTPoints.emplace_back(p->transform());
  }
  Build();
  Frames(1);
  // The current camera is asked for anew on each call, because the tour may switch cameras between
  // places; with none it gives null.
  auto following = [&] { return cams->currentCamera() ? cams->currentCamera()->follow.Get() : nullptr; };
  tour->CheckToShow();
  EXPECT_EQ(following(), tour->CFTPoints[0].Get());
  Seconds(1.1f);  // no blend: one second a place
  EXPECT_EQ(following(), tour->CFTPoints[1].Get());
  EXPECT_FALSE(tour->IsCompleted());
  // 2.1 seconds have now passed, just beyond the two places at one second each.
  Seconds(1.0f);
  EXPECT_EQ(following(), player->transform()) << "back on the player";
  EXPECT_TRUE(tour->IsCompleted());
}

TEST_F(GuidedTest, AnyStickMovementHidesTheMovingHintForGood) {
  auto* t = Make<TutorialR>("moving");
  engine::GameObject* overlay = world.CreateGameObject("Moving Hint");
  auto* hint = overlay->AddComponent<MovingTutorialR>();
  hint->tutorial = t;
  Build();
  Frames(1);
  ControlPositionJoyStick::OnChangeMoveInput({0.005f, 0});
  EXPECT_TRUE(overlay->ActiveSelf()) << "a tremble is no move";
  // The push is downwards, so its value is negative: the size of the movement counts, not its
  // sign.
  ControlPositionJoyStick::OnChangeMoveInput({0, -0.5f});
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(Saved("moving"), 1);

  engine::GameObject* later = world.CreateGameObject("Moving Hint Again");
  later->AddComponent<MovingTutorialR>()->tutorial = t;
  Frames(1);
  // The hint hides without any input this time, because its tutorial is already complete when it
  // starts.
  EXPECT_FALSE(later->ActiveSelf()) << "a player who has moved never sees it again";
}

}  // namespace
