/*
 * Checks how move input is chosen, how speed is worked out and how a jump flies, in a world that
 * is stepped by hand. The keyboard cases feed keys and a scripted joystick to the control area and
 * read what it publishes. The speed and jump tests call the mover directly, with no control area
 * between. The last test sends pointer events to the area, which hands them to the floating stick
 * and publishes the stick's value on the next frame.
 */
#include "PlayerFixture.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/PlayerMoverR.h"
#include "game/profile/VehicleDataR.h"

namespace {

using engine::KeyCode;

struct KeyCase {
  std::vector<KeyCode> keys;
  engine::Vector2 joystick;
  engine::Vector2 expected;
};

class KeyboardTest : public PlayerFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, AxesAreNormalisedAndPreferredOverTheJoystick) {
  const KeyCase& c = GetParam();
  auto* area = world.CreateGameObject("Touch Area")->AddComponent<ControlPositionJoyStick>();
  std::vector<engine::Vector2> published;
  // The event belongs to the class, not to one area. The handle is declared after the vector its
  // listener writes to, so it is destroyed first.
  auto sub = ControlPositionJoyStick::OnChangeMoveInput.Listen([&](engine::Vector2 v) { published.push_back(v); });
  engine::Input& input = engine::Input::Of(world);
  input.SetScriptedJoystick(c.joystick);
  for (KeyCode k : c.keys) input.QueueKey(k, true);
  Frames(2);
  ASSERT_EQ(published.size(), 2u);  // every frame, also with no input
  EXPECT_NEAR(published.back().x, c.expected.x, 1e-5f);
  EXPECT_NEAR(published.back().y, c.expected.y, 1e-5f);
  EXPECT_EQ(area->CurrentInput(), published.back());
}

const float kDiag = 0.70710678f;
// W and D add up to (1, 1), whose length is 1.414, so each axis becomes 1 / 1.414 = 0.7071. A and
// D add up to zero, which counts as no key input, and the joystick's (0, -1) is published.
INSTANTIATE_TEST_SUITE_P(Cases, KeyboardTest,
                         ::testing::Values(KeyCase{{}, {0, 0}, {0, 0}},
                                           KeyCase{{}, {0.3f, -0.4f}, {0.3f, -0.4f}},
                                           KeyCase{{KeyCode::D}, {0, 1}, {1, 0}},
                                           KeyCase{{KeyCode::W, KeyCode::D}, {0, 0}, {kDiag, kDiag}},
                                           KeyCase{{KeyCode::A, KeyCode::D}, {0, -1}, {0, -1}}));  // cancelled keys fall back

struct SpeedCase {
  bool catching;
  bool vehicle;
  float bonus;
  int level;
  float expected;
};

class SpeedTest : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, FollowsCatchingVehicleAndBonus) {
  const SpeedCase& c = GetParam();
  auto* mover = world.CreateGameObject("P")->AddComponent<PlayerMoverR>();
  VehicleDataR scooter;
  scooter.SpeedBooster.boostValue = 12;
  scooter.SpeedBooster.levelIncreaseValue = 0.5f;
  mover->IsCatchingFish = c.catching;
  if (c.vehicle) mover->SetVehicle(&scooter);
  mover->SetUpgradeLevel(c.level);
  mover->UpdateBonusSpeed(c.bonus);
  EXPECT_FLOAT_EQ(mover->movementSpeed(), c.expected);
  mover->OnChangeMovementInput({0, 1});
  EXPECT_FLOAT_EQ(glm::length(mover->moveVelocity), c.expected);
}

// On foot the speed is 10 plus the bonus. On the scooter it is 12 plus 0.5 per level plus the
// bonus: level 2 with bonus 2 gives 12 + 1 + 2 = 15. Catching gives 6 and outranks both vehicle
// and bonus.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedTest,
                         ::testing::Values(SpeedCase{false, false, 0, 0, 10}, SpeedCase{false, false, 3, 0, 13},
                                           SpeedCase{true, false, 3, 0, 6}, SpeedCase{true, true, 3, 4, 6},
                                           SpeedCase{false, true, 0, 4, 14}, SpeedCase{false, true, 2, 2, 15}));

TEST_F(PlayerFixture, JumpFliesABallisticArcAndIgnoresTheStick) {
  auto* mover = world.CreateGameObject("P")->AddComponent<PlayerMoverR>();
  Frames(1);
  mover->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
  // Rotation and target are both the identity, so no turn is left to make in flight and the
  // forward speed stays on +z.
  mover->SetTargetRotation(engine::Quaternion(1, 0, 0, 0));
  mover->Jump(9, 12);
  float peak = 0, peakTime = 0, zAtPeak = 0;
  // 180 steps are three seconds. The top comes after 12 / 9.81 = 1.22 s and the launch height is
  // passed again at about 2.45 s, so the loop covers the whole arc.
  for (int i = 1; i <= 180; ++i) {
    mover->OnChangeMovementInput({1, 0});  // ignored in the air of a jump
    mover->Step(kFrame);
    const engine::Vector3 p = mover->transform()->Position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    if (p.y > peak) {
      peak = p.y;
      peakTime = i * kFrame;
      zAtPeak = p.z;
    }
  }
  EXPECT_NEAR(peakTime, 12 / 9.81f, 2 * kFrame);
  EXPECT_NEAR(peak, 12 * 12 / (2 * 9.81f), 0.15f);
  // Using the measured peakTime keeps the two-frame slack of the time check out of this one: 9 *
  // 1.22 is about 11 units.
  EXPECT_NEAR(zAtPeak, 9 * peakTime, 1e-2f);
  mover->EndJump();
  mover->OnChangeMovementInput({1, 0});
  EXPECT_TRUE(mover->IsMoving);
  EXPECT_GT(mover->moveVelocity.x, 0);
}

}  // namespace

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "game/player/CustomDynamicJoystick.h"

namespace {

// The floating stick on a 540x960 screen canvas: the ring appears under the thumb and follows it
// only past its radius; letting go stops the player.
TEST_F(PlayerFixture, FloatingJoystickFollowsTheThumbPastItsRing) {
  engine::CanvasSystem::Of(world);
  world.BeginConstruction();
  engine::GameObject* canvas = world.CreateGameObject("Canvas");
  engine::RectTransform::Ensure(*canvas);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* areaObject = world.CreateGameObject("Touch Area", canvas->transform());
  auto& areaRect = engine::RectTransform::Ensure(*areaObject);
  areaRect.SetAnchors({0, 0}, {1, 1});
  areaRect.SetSizeDelta({0, 0});
  engine::GameObject* stickObject = world.CreateGameObject("Joystick", areaObject->transform());
  engine::RectTransform::Ensure(*stickObject).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  engine::GameObject* ring = world.CreateGameObject("Ring", stickObject->transform());
  auto& ringRect = engine::RectTransform::Ensure(*ring);
  // A ring 200 wide has a radius of 100 units, the measure for the drags below.
  ringRect.SetSizeDelta({200, 200});
  auto* stick = stickObject->AddComponent<CustomDynamicJoystick>();
  stick->background = &ringRect;
  stick->moveThreshold = -1;  // stored as its absolute value
  auto* area = areaObject->AddComponent<ControlPositionJoyStick>();
  area->_mJoyStick = stick;
  world.EndConstruction();
  Frames(1);
  EXPECT_FLOAT_EQ(stick->MoveThreshold(), 1);
  EXPECT_FALSE(stickObject->ActiveSelf());  // hidden until touched

  engine::PointerEventData e;
  e.position = {100, 300};
  area->OnPointerDown(e);
  Frames(1);
  EXPECT_TRUE(stickObject->ActiveSelf() && ring->ActiveSelf());
  EXPECT_NEAR(glm::length(stick->Input()), 0, 1e-4f);  // the ring sits under the thumb
  const engine::Vector2 ringAt = ringRect.AnchoredPosition();
  e.position = {150, 300};  // half the radius to the right
  area->OnDrag(e);
  EXPECT_NEAR(stick->Input().x, 0.5f, 1e-3f);
  EXPECT_EQ(ringRect.AnchoredPosition(), ringAt);  // within the ring: it stays
  // The stick's own value changes inside OnDrag, but CurrentInput is read after a frame has passed
  // it on.
  Frames(1);
  EXPECT_NEAR(area->CurrentInput().x, 0.5f, 1e-3f);
  // The thumb is 300 from the centre. One radius of 100 is allowed by the threshold, so the ring
  // moves the other 200.
  e.position = {400, 300};  // three radii out: clamped, and the ring follows by two radii
  area->OnDrag(e);
  EXPECT_NEAR(stick->Input().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ringRect.AnchoredPosition().x - ringAt.x, 200.0f, 1e-2f);
  area->OnPointerUp(e);
  EXPECT_EQ(stick->Input(), engine::Vector2(0, 0));
  EXPECT_FALSE(stickObject->ActiveSelf());
}

}  // namespace
