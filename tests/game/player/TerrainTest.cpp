/*
 * Checks the player against ground, sea and air, and the animator that shows its motion. The
 * terrain tests build a strip of land, shallow water and open sea from boxes, move a probe or a
 * whole player over it, and read the checker's flags, the motion state and the dive. The order
 * matters there: a player needs time to land and to turn before a dive is started. The animator
 * tests leave the terrain out and step the animator by hand, so their times are exact.
 */
#include "foundation/common/PoolObjects.h"
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "engine/render/ModelRenderer.h"
#include "engine/resources/Resources.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerMoverR.h"

namespace {

constexpr int kGround = 13, kSea = 11;

// Land for x < 0 (top at 0), shallow water over sand for 0..10 (sand top at -0.15, sea top at 0),
// open sea beyond 10.
class TerrainFixture : public PlayerFixture {
 protected:
  TerrainFixture() {
    // Boxes are placed by their centre. Land reaches from x = -60 to 0 and is 1 thick. The sea is
    // 0.1 thick and starts at x = 0, so from 0 to 10 it lies over the sand and a probe there can
    // hit both.
    MakeBox("Land", {-30, -0.5f, 0}, {60, 1, 40}, false, kGround);
    MakeBox("Sand", {5, -0.65f, 0}, {10, 1, 40}, false, kGround);
    MakeBox("Sea", {20, -0.05f, 0}, {40, 0.1f, 40}, false, kSea);
  }
};

TEST_F(TerrainFixture, ChecksGroundThenSeaThenAirWithEnterStayExit) {
  auto* checker = world.CreateGameObject("Probe")->AddComponent<EnvirontmentCheckerR>();
  std::vector<std::string> got;
  engine::SubscriptionSet subs;
  // The nine listeners append to one list, so the list shows the order between events as well as
  // which were raised.
  for (auto [name, ev] : std::vector<std::pair<const char*, engine::Event<>*>>{
           {"Ground", &checker->OnGround}, {"EnterGround", &checker->OnEnterGround}, {"ExitGround", &checker->OnExitGround},
           {"Sea", &checker->OnSea}, {"EnterSea", &checker->OnEnterSea}, {"ExitSea", &checker->OnExitSea},
           {"Air", &checker->OnAir}, {"EnterAir", &checker->OnEnterAir}, {"ExitAir", &checker->OnExitAir}})
    subs += ev->Listen([&got, n = std::string(name)] { got.push_back(n); });
  struct Place {
    engine::Vector3 at;
    std::vector<std::string> events;
  };
  // At height 5 the probe reaches nothing, at 0.5 it reaches what lies below. Air is settled after
  // ground and sea, which is why ExitAir follows Ground. Going from shallow to open water raises
  // no EnterSea, because the checker was on the sea already.
  const std::vector<Place> walk = {
      {{-5, 5, 0}, {"EnterAir", "Air"}},
      {{-5, 0.5f, 0}, {"EnterGround", "Ground", "ExitAir"}},
      {{5, 0.5f, 0}, {"Ground", "EnterSea", "Sea"}},  // shallow: both at once
      {{15, 0.5f, 0}, {"ExitGround", "Sea"}},
      {{15, 5, 0}, {"ExitSea", "EnterAir", "Air"}},
      {{-5, 0.5f, 0}, {"EnterGround", "Ground", "ExitAir"}},
  };
  // One checker walks through the rows and keeps its flags between them, so what a row expects
  // depends on the row before it. Moving or dropping a row changes the events of the next.
  for (const Place& p : walk) {
    checker->transform()->SetPosition(p.at);
    got.clear();
    checker->Check();
    EXPECT_EQ(got, p.events) << p.at.x << "," << p.at.y;
  }
  EXPECT_TRUE(checker->IsOnGround);
  EXPECT_FALSE(checker->IsOnSea || checker->IsOnAir || checker->IsOnSand);
}

// A whole player: body with its feet at the origin, probe just above them.
class PlayerTerrainTest : public TerrainFixture {
 protected:
  PlayerR* MakeWalker(engine::Vector3 at) {
    engine::GameObject* g = world.CreateGameObject("Player");
    g->SetTag(TagNamesR::PLAYER);
    g->transform()->SetPosition(at);
    auto* body = g->AddComponent<engine::CharacterBody>();
    body->center = {0, 1, 0};
    g->AddComponent<PlayerMoverR>();
    auto* checker = g->AddComponent<EnvirontmentCheckerR>();
    engine::GameObject* probe = world.CreateGameObject("RaycastPoint", g->transform());
    // The probe starts 0.3 above the feet, so standing on a surface leaves it above that surface
    // with a short way down to hit it.
    probe->transform()->SetLocalPosition({0, 0.3f, 0});
    checker->raycastPoint = probe->transform();
    world.CreateGameObject("Model", g->transform())->AddComponent<FishermanAnimatorR>();
    // PlayerR is added last, when the body, mover, checker and model are in place.
    return g->AddComponent<PlayerR>();
  }
  CharacterMotionState State(PlayerR* p) { return p->AnimationController()->_cMotionState; }
};

TEST_F(PlayerTerrainTest, MotionStateFollowsTheTerrain) {
  PlayerR* p = MakeWalker({-5, 0, 0});  // raised by 1 at start: it falls onto the land
  Frames(3);
  EXPECT_EQ(State(p), CharacterMotionState::Fall);
  Seconds(1);
  EXPECT_EQ(State(p), CharacterMotionState::Locomotion);
  // Here the sand top is at -0.15 and the sea top at 0, so both are within reach. Swim takes
  // precedence over Locomotion.
  p->transform()->SetPosition({5, 0.0f, 0});
  Frames(3);
  EXPECT_EQ(State(p), CharacterMotionState::Swim);  // swims when both probes hit
  EXPECT_TRUE(p->environtmentChecker()->IsOnGround && p->environtmentChecker()->IsOnSea);
}

TEST_F(PlayerTerrainTest, DiveOnlyFromGroundAndItEndsWithOneSplashAtSea) {
  engine::LogCapture logs;
  PlayerR* p = MakeWalker({-1.5f, 0, 0});
  Seconds(1);
  // A turn of 90 degrees about y points forward (+z) to +x. This sets a target, and the second
  // that follows gives the player time to turn towards it.
  p->Mover()->SetTargetRotation(engine::math::Euler(0, 90, 0));  // facing the sea (+x)
  Seconds(1);
  p->transform()->SetPosition({15, 2, 0});
  Frames(3);  // in the air
  p->Dive();
  EXPECT_FALSE(p->isDiving);
  Seconds(1);  // at sea
  p->Dive();
  EXPECT_FALSE(p->isDiving);
  p->transform()->SetPosition({-1.5f, 0, 0});
  Seconds(1);
  ASSERT_TRUE(p->environtmentChecker()->IsOnGround);
  // The player has been at sea and in the air by now. Clearing the log here makes the count below
  // belong to the dive alone.
  logs.Clear();
  p->Dive();
  ASSERT_TRUE(p->isDiving);
  Frames(1);
  EXPECT_EQ(State(p), CharacterMotionState::Dive);
  // Three seconds have to cover the flight, the landing and the end of the dive, since the checks
  // below look at the settled state.
  Seconds(3);
  EXPECT_FALSE(p->isDiving);
  EXPECT_FALSE(p->Mover()->isJumping);
  EXPECT_TRUE(p->environtmentChecker()->IsOnSea);
  EXPECT_EQ(logs.Count("Water splash"), 1u);
  EXPECT_EQ(State(p), CharacterMotionState::Swim);
}

TEST_F(PlayerTerrainTest, ADiveIntoTheSeaLeavesOneSplashRaisedAndScaled) {
  world.CreateGameObject("Pool")->AddComponent<KeloExtension::PoolObjects>();
  engine::GameObject* fx = world.CreateGameObject("Splash", world.TemplateRoot());
  auto* splash = fx->AddComponent<KeloExtension::RecylableObject>();
  PlayerR* p = MakeWalker({-1.5f, 0, 0});
  // With a splash object set, the dive makes a copy in the world, so this test looks for objects
  // where the previous one counts log lines.
  p->waterSplash = splash;
  Seconds(1);
  p->Mover()->SetTargetRotation(engine::math::Euler(0, 90, 0));
  Seconds(1);
  p->Dive();
  Seconds(3);
  ASSERT_TRUE(p->environtmentChecker()->IsOnSea);
  std::vector<KeloExtension::RecylableObject*> made;
  // The template is a RecylableObject too and must not count as a splash that was made.
  for (auto* r : world.FindObjectsOfType<KeloExtension::RecylableObject>())
    if (r != splash) made.push_back(r);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->transform()->LocalScale(), engine::Vector3(1.2f));
  // The bound is below 1.2 because the player may float a little under the surface when the splash
  // is placed.
  EXPECT_GT(made[0]->transform()->Position().y, 0.9f);  // 1.2 over the player at the surface
  EXPECT_GT(made[0]->transform()->Position().x, 0.0f);  // out at sea
}

TEST_F(PlayerTerrainTest, ADiveThatLandsOnGroundEndsWithoutSplash) {
  engine::LogCapture logs;
  PlayerR* p = MakeWalker({-15, 0, 0});
  Seconds(1);
  // A turn of -90 degrees points forward to -x. From x = -15 the land goes on to -60, so the dive
  // comes down on ground.
  p->Mover()->SetTargetRotation(engine::math::Euler(0, -90, 0));  // inland
  Seconds(1);
  logs.Clear();
  p->Dive();
  Seconds(3);
  EXPECT_FALSE(p->isDiving);
  EXPECT_FALSE(p->Mover()->isJumping);
  EXPECT_EQ(logs.Count("Water splash"), 0u);
}

TEST_F(PlayerTerrainTest, AHopOverWaterEndsAtTheSeaAndTheStickWorksAgain) {
  PlayerR* p = MakeWalker({15, 0, 0});
  Seconds(1);
  ASSERT_TRUE(p->environtmentChecker()->IsOnSea);
  p->Up();
  // Five frames are enough to see the hop under way and too few for it to end.
  Frames(5);
  EXPECT_TRUE(p->Mover()->isJumping);
  Seconds(4);
  EXPECT_FALSE(p->Mover()->isJumping);
  const float x = p->transform()->Position().x;
  for (int i = 0; i < 30; ++i) {
    // The input is raised anew for each frame, as the control area does in play. Half a second at
    // the base speed of 10 would cover 5 units, so asking for more than 3 leaves slack.
    ControlPositionJoyStick::OnChangeMoveInput(engine::Vector2(1, 0));
    Frames(1);
  }
  EXPECT_GT(p->transform()->Position().x, x + 3);
}

}  // namespace

namespace {

class AnimatorTest : public PlayerFixture {
 protected:
  FishermanAnimatorR* MakeAnimator() {
    world.BeginConstruction();
    engine::GameObject* g = world.CreateGameObject("Model");
    auto* anim = g->AddComponent<engine::Animator>();
    using T = engine::AnimatorParameterType;
    // The animator gets its parameters by hand here, under the names the tests read back. They are
    // in place before the construction ends.
    for (auto [name, type] : {std::pair{"DiveStyle", T::Int}, {"MotionState", T::Int}, {"Speed", T::Float},
                              {"ChangeMotionState", T::Trigger}})
      anim->controller.parameters.push_back({name, type});
    auto* f = g->AddComponent<FishermanAnimatorR>();
    world.EndConstruction();
    return f;
  }
};

TEST_F(AnimatorTest, DiveStyleStaysInTheUnlockedRange) {
  FishermanAnimatorR* f = MakeAnimator();
  struct Case {
    int total;
    bool maxBonus;
    int expectedStyles;
  };
  // Before any upgrade (0 styles) the basic dive 0 is used.
  for (const Case c : {Case{0, false, 1}, Case{1, false, 1}, Case{3, false, 3}, Case{1, true, 5}}) {
    f->diveStyleTotal = c.total;
    f->SetMaxDiveStyleBonus(c.maxBonus);
    std::set<int> seen;
    // With five equally likely styles, the chance that 200 draws miss a given one is 0.8 to the
    // power 200, about 4e-20, so the count of styles seen is reliable.
    for (int i = 0; i < 200; ++i) {
      // -1 is no valid style. A call that failed to write the parameter would leave it there and
      // show up as the lowest value seen.
      f->animator()->SetInteger("DiveStyle", -1);
      f->SetRandomDiveStyle();
      seen.insert(f->animator()->GetInteger("DiveStyle"));
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.expectedStyles) << c.total;
    EXPECT_EQ(*seen.begin(), 0);
    // The set is sorted, so its size, first and last value together prove that the styles are 0 to
    // n - 1 without a gap.
    EXPECT_EQ(*seen.rbegin(), c.expectedStyles - 1);
  }
}

TEST_F(AnimatorTest, SpeedClimbsAtTwoAndAHalfPerSecondAndMotionStateChangesOnce) {
  FishermanAnimatorR* f = MakeAnimator();
  f->SetMoveSpeed(0.5f);
  for (int i = 0; i < 10; ++i) f->Step(0.01f);
  EXPECT_NEAR(f->animator()->GetFloat("Speed"), 0.25f, 1e-5f);
  // Ten steps of 0.01 s at 2.5 per second gave 0.25. Twenty more would add 0.5 and reach 0.75, so
  // the value has to stop at the target of 0.5.
  for (int i = 0; i < 20; ++i) f->Step(0.01f);
  EXPECT_FLOAT_EQ(f->animator()->GetFloat("Speed"), 0.5f);  // reached, no overshoot
  f->ChangeMotionState(CharacterMotionState::Swim);
  EXPECT_EQ(f->animator()->GetInteger("MotionState"), 2);
  EXPECT_TRUE(f->animator()->GetBool("ChangeMotionState"));
  // The trigger stays set until it is reset, so without this line the last check would see the
  // first change again.
  f->animator()->ResetTrigger("ChangeMotionState");
  f->ChangeMotionState(CharacterMotionState::Swim);
  EXPECT_FALSE(f->animator()->GetBool("ChangeMotionState"));  // the same state: nothing fired
}

}  // namespace

TEST_F(AnimatorTest, TheCharactersModelPlaysTheClipOfItsMotion) {
  world.BeginConstruction();
  engine::GameObject* g = world.CreateGameObject("Model");
  auto* anim = g->AddComponent<engine::Animator>();
  using T = engine::AnimatorParameterType;
  for (auto [name, type] : {std::pair{"MotionState", T::Int}, {"Speed", T::Float}, {"ChangeMotionState", T::Trigger}})
    anim->controller.parameters.push_back({name, type});
  auto* figure = g->AddComponent<engine::ModelRenderer>();
  figure->model = engine::AssetRef<engine::Model>(engine::Resources::Load<engine::Model>("Models/Player"), "Models/Player");
  auto* f = g->AddComponent<FishermanAnimatorR>();
  world.EndConstruction();
  // The clip checks below need a loaded model, so the test stops here if there is none.
  ASSERT_NE(figure->model.Get(), nullptr);
  struct Case {
    CharacterMotionState state;
    float speed;
    bool carrying;
    const char* clip;
  };
  // Speed and load matter in Locomotion, while Swim keeps its clip even when the player stands
  // still and carries. Fall shares the clip of Dive.
  const Case cases[] = {
      {CharacterMotionState::Locomotion, 0, false, "Idle"}, {CharacterMotionState::Locomotion, 1, false, "Walk"},
      {CharacterMotionState::Locomotion, 1, true, "Carry"}, {CharacterMotionState::Swim, 1, false, "Swim"},
      {CharacterMotionState::Swim, 0, true, "Swim"},        {CharacterMotionState::Dive, 0, false, "Dive"},
      {CharacterMotionState::Fall, 0, false, "Dive"},
  };
  for (const Case& c : cases) {
    f->ChangeMotionState(c.state);
    f->carrying = c.carrying;
    f->SetMoveSpeed(c.speed);
    // 60 steps of 0.02 s are 1.2 s. At 2.5 per second the speed needs 0.4 s from 0 to 1, so it has
    // settled before the clip is read, whatever the previous row left behind.
    for (int i = 0; i < 60; ++i) f->Step(0.02f);
    EXPECT_EQ(figure->clip, c.clip) << static_cast<int>(c.state) << " " << c.speed;
    ASSERT_NE(figure->CurrentClip(), nullptr) << c.clip;
    EXPECT_EQ(figure->CurrentClip()->name, c.clip);
  }
  // Strides quicken with the speed.
  f->ChangeMotionState(CharacterMotionState::Locomotion);
  f->carrying = false;
  f->SetMoveSpeed(0.3f);
  for (int i = 0; i < 60; ++i) f->Step(0.02f);
  const float slow = figure->clipSpeed;
  f->SetMoveSpeed(1.0f);
  for (int i = 0; i < 60; ++i) f->Step(0.02f);
  // The margin of 1.4 demands a clear change of pace between speeds 0.3 and 1 without fixing the
  // exact formula.
  EXPECT_GT(figure->clipSpeed, slow * 1.4f);
}
