// Progress points and their gauges, the screen point, and both doors with two walkers.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIImage.h"
#include "game/facilities/BaseInteractionPointR.h"
#include "game/facilities/DoorOpeningR.h"
#include "game/facilities/DoorSlidingR.h"
#include "game/facilities/ProgressPointR.h"
#include "game/facilities/ShowGUIPointR.h"
#include "game/player/PlayerTrigger.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

// Turns a reading of 0 to 360 degrees into a signed one, so that a wing turned the other way
// compares as negative: 270 becomes -90, while 180 stays 180.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// The public parts are there for the case table below. Its lambdas get the fixture as an
// InteractionPointsTest&, and a test class derived from it may not reach protected members through
// a reference to the base.
class InteractionPointsTest : public FacilityFixture {
 public:
  using FacilityFixture::Seconds;

 protected:
  // Made outside a construction batch, so it needs no Build(). The tests pass the returned
  // collider to OnTriggerEnter and OnTriggerExit themselves instead of walking it in.
  engine::Collider* Walker(const char* name, engine::Vector3 at) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(at);
    return g->AddComponent<engine::BoxCollider>();
  }
  // A point with a fill gauge of `time` seconds, counting the completions and who made them.
  // Each stands on its own, away from the walkers: the tests tell it who comes and goes.
  ProgressPointR* FillPoint(float time) {
    engine::GameObject* g = Child("Point", nullptr);
    g->transform()->SetPosition({100.0f * static_cast<float>(++points_), 0, 100});
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* point = g->AddComponent<ProgressPointR>();
    engine::GameObject* gauge = Child("Gauge", g->transform());
    auto* fill = gauge->AddComponent<FillProgressR>();
    fill->progressImage = gauge->AddComponent<engine::UIImage>();
    fill->timeProgress = time;
    // The gauge and the point are joined before Build(), because the whole batch wakes up there
    // and must find its fields filled.
    point->progress = fill;
    fill_ = fill;
    Build();
    subs_ += point->OnCompleteProgress.Listen([this](PlayerR* p) {
      ++completions;
      lastAgent = p;
    });
    Frames(1);
    return point;
  }

 public:
  // Both readers look at the gauge of the latest FillPoint() call, so one has to be made before
  // they are used.
  float FillAmount() const { return fill_->progressImage->fillAmount(); }
  float GaugeScale() const { return fill_->transform()->LocalScale().x; }

 protected:
  int completions = 0;
  // A marker that is neither null nor a real player, and is never dereferenced. A test that
  // expects nullptr then proves that the completion callback ran and wrote it.
  PlayerR* lastAgent = reinterpret_cast<PlayerR*>(1);
  FillProgressR* fill_ = nullptr;
  int points_ = 0;
  engine::SubscriptionSet subs_;
};

TEST_F(InteractionPointsTest, AFillPointFiresOnlyWhenStoodInUntilFullAndStartsAgainFromEmpty) {
  struct Case {
    const char* what;
    std::function<void(InteractionPointsTest&, ProgressPointR&, engine::Collider&)> steps;
    int completions;
  };
  const Case cases[] = {
      {"stays the whole fill",
       [](InteractionPointsTest& t, ProgressPointR& p, engine::Collider& c) {
         p.OnTriggerEnter(c);
         // 0.55 s is 33 frames against the 30 of a 0.5 s fill, which leaves a few frames of slack.
         t.Seconds(0.55f);
       },
       1},
      {"leaves after 0.4 s",
       [](InteractionPointsTest& t, ProgressPointR& p, engine::Collider& c) {
         p.OnTriggerEnter(c);
         t.Seconds(0.4f);
         p.OnTriggerExit(c);
         // Long enough for a fill that had only paused, or had kept running after the exit, to
         // complete and be counted.
         t.Seconds(1.0f);
       },
       0},
      {"leaves after 0.4 s and comes back for 0.4 s",
       [](InteractionPointsTest& t, ProgressPointR& p, engine::Collider& c) {
         p.OnTriggerEnter(c);
         t.Seconds(0.4f);
         p.OnTriggerExit(c);
         p.OnTriggerEnter(c);
         // Read before any frame runs, so the gauge must be emptied by the exit or the new entry
         // itself. The two stays add up to 0.8 s, which would complete a 0.5 s fill if progress
         // were kept.
         EXPECT_EQ(t.FillAmount(), 0.0f);
         t.Seconds(0.4f);
       },
       0},
      {"is switched off",
       [](InteractionPointsTest& t, ProgressPointR& p, engine::Collider& c) {
         // Switched off before the entry; the wait after it is twice the fill time.
         p.Active(false);
         p.OnTriggerEnter(c);
         t.Seconds(1.0f);
         EXPECT_EQ(t.GaugeScale(), 0.0f) << "the gauge never showed";
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    completions = 0;
    ProgressPointR* point = FillPoint(0.5f);
    PlayerR* player = MakePlayer({0, 0, 0});
    c.steps(*this, *point, *player->GetComponent<engine::CharacterBody>());
    EXPECT_EQ(completions, c.completions);
    // Without a completion lastAgent still holds the value of an earlier case, so it is compared
    // only when one is expected.
    if (c.completions) {
      EXPECT_EQ(lastAgent, player);
    }
    world.Destroy(point->gameObject());  // a fill still running must not count for the next case
    world.Destroy(player->gameObject());
    Frames(1);
  }
}

TEST_F(InteractionPointsTest, ABotFillsAPointWithoutAPlayerAndTheScreenPointOpensNothingForIt) {
  ProgressPointR* point = FillPoint(0.5f);
  auto* screenPoint = Make<ShowGUIPointR>("screen point");
  screenPoint->progressPoint = point;
  screenPoint->guiName = "UpgradeGUI";
  // FillPoint() has already closed its own batch, so Make() opened a second one that must be ended
  // here.
  Build();
  int shown = 0;
  auto sub = screenPoint->OnShow.Listen([&] { ++shown; });
  engine::Collider* bot = Walker("Bot", {0, 0, 0});
  point->OnTriggerEnter(*bot);
  Seconds(0.6f);
  EXPECT_EQ(completions, 1);
  // The point completes for a walker that is no player and passes null on, and the screen point
  // must answer that with no OnShow.
  EXPECT_EQ(lastAgent, nullptr);
  EXPECT_EQ(shown, 0);

  PlayerR* player = MakePlayer();
  // The bot leaves before the player enters, so the second fill belongs to the player alone. The
  // player stands at the origin, far from the point, and is likewise announced by hand.
  point->OnTriggerExit(*bot);
  point->OnTriggerEnter(*player->GetComponent<engine::CharacterBody>());
  Seconds(0.6f);
  EXPECT_EQ(shown, 1);
}

TEST_F(InteractionPointsTest, AScaleGaugeHasNoShowAnimationAndGrowsFromNothingIntoTheProgress) {
  engine::GameObject* g = Child("Gauge", nullptr);
  auto* gauge = g->AddComponent<ScaleProgressR>();
  gauge->scale = {2, 1, 2};
  gauge->timeDo = 1.0f;
  Build();
  Frames(1);
  EXPECT_EQ(g->transform()->LocalScale(), engine::Vector3(0.0f));
  gauge->Show();
  Frames(3);
  // Show() alone must leave the gauge at zero; growth begins with Start().
  EXPECT_EQ(g->transform()->LocalScale(), engine::Vector3(0.0f));
  bool done = false;
  gauge->Start([&] { done = true; });
  Seconds(0.5f);
  // Halfway through 1 s the x scale is half of 2. One frame adds about 0.033, so the tolerance
  // allows for roughly a frame either way.
  EXPECT_NEAR(g->transform()->LocalScale().x, 1.0f, 0.05f);
  EXPECT_FALSE(done);
  Seconds(0.55f);
  EXPECT_TRUE(done);
  EXPECT_EQ(g->transform()->LocalScale(), engine::Vector3(2, 1, 2));
}

// Both doors: two walkers, one after the other; open from the first arrival to the last departure.
TEST_F(InteractionPointsTest, BothDoorsStayOpenUntilTheLastOfTwoWalkersHasLeft) {
  engine::GameObject* swingRoot = Child("Swing Door", nullptr);
  auto* swing = swingRoot->AddComponent<DoorOpeningR>();
  swing->leftDoor = Child("Left", swingRoot->transform())->transform();
  swing->rightDoor = Child("Right", swingRoot->transform())->transform();
  swing->leftAngle = 90;
  swing->rightAngle = -90;
  swing->timeDo = 0.3f;
  swing->ease = engine::Ease::Linear;
  auto* obstacle = Child("Obstacle", swingRoot->transform())->AddComponent<engine::NavMeshObstacle>();
  swing->obstacles = {obstacle};
  engine::GameObject* slideRoot = Child("Slide Door", nullptr);
  // Set 20 units aside so that each door has its own walkers, placed 2 units to either side of its
  // originX.
  slideRoot->transform()->SetPosition({20, 0, 0});
  auto* slide = slideRoot->AddComponent<DoorSlidingR>();
  slide->leftDoor = Child("Left", slideRoot->transform())->transform();
  slide->rightDoor = Child("Right", slideRoot->transform())->transform();
  slide->distance = 1.5f;
  slide->timeDo = 0.3f;
  Build();
  Frames(1);
  EXPECT_FALSE(obstacle->enabled());

  struct Door {
    const char* what;
    engine::ITriggerReceiver* door;
    engine::Transform* wing;  // the left one
    float originX;
    std::function<float()> openness;  // 0 shut .. 1 open, signed by the side for the swing
  };
  // Dividing by 90 degrees and by 1.5 units puts both doors on one scale: a left wing at x = -1.5
  // gives 1. The swinging door reads +1 because its first walker comes from +x; from the other
  // side it would read -1.
  const Door doors[] = {
      {"swinging", swing, swing->leftDoor.Get(), 0.0f,
       [&] { return SignedAngle(swing->leftDoor->LocalEulerAngles().y) / 90.0f; }},
      {"sliding", slide, slide->leftDoor.Get(), 20.0f,
       [&] { return -slide->leftDoor->LocalPosition().x / 1.5f; }},
  };
  for (const Door& d : doors) {
    SCOPED_TRACE(d.what);
    engine::Collider* first = Walker("First", {d.originX + 2, 0, 0});   // comes in from +x
    engine::Collider* second = Walker("Second", {d.originX - 2, 0, 0});  // from the other side
    d.door->OnTriggerEnter(*first);
    // Each wait outlasts the 0.3 s tween, so the wings are read at rest.
    Seconds(0.4f);
    EXPECT_NEAR(d.openness(), 1.0f, 0.01f);
    // Coming from the opposite side, this walker would swing the wings over to -1 if the door
    // chose its direction again.
    d.door->OnTriggerEnter(*second);
    Seconds(0.4f);
    EXPECT_NEAR(d.openness(), 1.0f, 0.01f) << "the second walker turns nothing";
    // The one who opened the door leaves first, so a door that remembered only its opener would
    // shut here.
    d.door->OnTriggerExit(*first);
    Seconds(0.4f);
    EXPECT_NEAR(d.openness(), 1.0f, 0.01f) << "still open for the second";
    d.door->OnTriggerExit(*second);
    Seconds(0.4f);
    EXPECT_NEAR(d.openness(), 0.0f, 0.01f);
  }
  EXPECT_FALSE(obstacle->enabled());
  EXPECT_FALSE(swing->IsOpen());
}

// A visitor is parked where it leaves the map: a walker switched off or destroyed in the doorway
// reports no exit, and must not hold the door open for ever.
TEST_F(InteractionPointsTest, AWalkerThatVanishesInTheDoorwayStopsHoldingTheDoorOpen) {
  engine::GameObject* swingRoot = Child("Swing Door", nullptr);
  auto* swing = swingRoot->AddComponent<DoorOpeningR>();
  swing->leftDoor = Child("Left", swingRoot->transform())->transform();
  swing->timeDo = 0.2f;
  engine::GameObject* slideRoot = Child("Slide Door", nullptr);
  auto* slide = slideRoot->AddComponent<DoorSlidingR>();
  slide->leftDoor = Child("Left", slideRoot->transform())->transform();
  slide->distance = 1.0f;
  slide->timeDo = 0.2f;
  Build();
  Frames(1);
  struct Door {
    const char* what;
    engine::ITriggerReceiver* door;
    std::function<bool()> open;  // by its left wing, once the tweens have run
  };
  // Both limits lie midway between shut and open, the sliding one at half of its distance of 1.
  // The angle is taken without its sign because only open or shut matters here, not the side.
  const Door doors[] = {
      {"swinging", swing, [&] { return std::abs(SignedAngle(swing->leftDoor->LocalEulerAngles().y)) > 45; }},
      {"sliding", slide, [&] { return slide->leftDoor->LocalPosition().x < -0.5f; }},
  };
  for (const Door& d : doors) {
    SCOPED_TRACE(d.what);
    engine::Collider* parked = Walker("Parked", {50, 0, 0});
    engine::Collider* gone = Walker("Gone", {50, 0, 0});
    d.door->OnTriggerEnter(*parked);
    d.door->OnTriggerEnter(*gone);
    Seconds(0.3f);
    ASSERT_TRUE(d.open());
    // No exit is reported for either walker, so the door has to find out by itself. One is
    // switched off and the other destroyed, to cover both ways of vanishing; the one switched off
    // still exists and can be passed to the late exit below.
    parked->gameObject()->SetActive(false);
    Seconds(0.3f);
    EXPECT_TRUE(d.open()) << "one is still in the doorway";
    world.Destroy(gone->gameObject());
    Seconds(0.3f);
    EXPECT_FALSE(d.open());
    d.door->OnTriggerExit(*parked);  // a late report of a walker already forgotten changes nothing
    Seconds(0.3f);
    EXPECT_FALSE(d.open());
  }
}

TEST_F(InteractionPointsTest, ASwingingDoorTurnsAwayFromTheSideTheFirstWalkerCameFrom) {
  engine::GameObject* root = Child("Door", nullptr);
  auto* door = root->AddComponent<DoorOpeningR>();
  door->leftDoor = Child("Left", root->transform())->transform();
  door->rightDoor = Child("Right", root->transform())->transform();
  door->timeDo = 0.2f;
  auto* obstacle = Child("Obstacle", root->transform())->AddComponent<engine::NavMeshObstacle>();
  door->obstacles = {obstacle};
  Build();
  Frames(1);
  engine::Collider* fromBelow = Walker("Walker", {-3, 0, 0});
  door->OnTriggerEnter(*fromBelow);
  // Checked before any frame has run: the obstacle comes on with the entry itself, not when the
  // wings have finished turning.
  EXPECT_TRUE(obstacle->enabled());
  Seconds(0.5f);
  // The door keeps its own default angles here, so the expectation is built from its fields. A
  // walker from -x reverses both signs: a leftAngle of 90 would end at -90.
  EXPECT_NEAR(SignedAngle(door->leftDoor->LocalEulerAngles().y), -door->leftAngle, 0.5f);
  EXPECT_NEAR(SignedAngle(door->rightDoor->LocalEulerAngles().y), -door->rightAngle, 0.5f);
}

// The point hears the player through the trigger on its own object.
struct ProbePoint : BaseInteractionPointR {
  int enters = 0, exits = 0;
  void OnPlayerEnter(PlayerR*) override { ++enters; }
  void OnPlayerExit(PlayerR*) override { ++exits; }
};

TEST_F(InteractionPointsTest, AnInteractionPointHearsThePlayerThroughItsOwnTrigger) {
  engine::GameObject* g = Child("Point", nullptr);
  g->AddComponent<engine::BoxCollider>();
  auto* trigger = g->AddComponent<PlayerTrigger>();
  auto* point = g->AddComponent<ProbePoint>();
  Build();
  PlayerR* player = MakePlayer();
  Frames(1);
  // The test never assigns this field; the point must have found the trigger on its own object by
  // now.
  ASSERT_EQ(point->trigger.Get(), trigger);
  auto& body = *player->GetComponent<engine::CharacterBody>();
  trigger->OnTriggerEnter(body);
  trigger->OnTriggerExit(body);
  // The exit reaches the point only after the trigger's delay, so the wait is taken from that
  // field with 0.1 s to spare.
  Seconds(trigger->timeDelayExit + 0.1f);
  EXPECT_EQ(point->enters, 1);
  EXPECT_EQ(point->exits, 1);
}

}  // namespace
