// Virtual cameras (follow, damping, look-at framing) and the brain that picks the live one and
// blends between them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

// Puts a real camera and its brain on one object, plus a bare target transform for virtual cameras
// to follow or look at. The 600 by 400 screen has the same 1.5 aspect that tests pass to
// UpdateCameraState directly.
class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() {
    world.screen.Resize(600, 400);
    GameObject* c = world.CreateGameObject("Main Camera");
    cam = c->AddComponent<Camera>();
    brain = c->AddComponent<CameraBrain>();
    // In manual mode the brain advances through ManualUpdate, so a test decides exactly how much
    // time each blend step sees.
    brain->updateMethod = BrainUpdateMethod::Manual;
    target = world.CreateGameObject("Target")->transform();
  }
  // A virtual camera standing at `pos` looking along +Z, with no targets.
  VirtualCamera* Fixed(const char* name, const Vector3& pos, int priority = 10) {
    GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(pos);
    auto* v = g->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  World world;
  Camera* cam;
  CameraBrain* brain;
  Transform* target;
};

TEST_F(VirtualCameraTest, FollowJumpsWhenEnabledThenDampsAlikeAtAnyStep) {
  for (float step : {0.1f, 0.02f, 0.25f}) {
    SCOPED_TRACE(step);
    target->SetPosition({0, 0, 0});
    // It starts far from the follow position, so that the jump on the first update can't be
    // mistaken for damping.
    VirtualCamera* v = Fixed("V", {50, 50, 50});
    v->Follow(target);
    v->followOffset = {0, 2, -5};
    v->followDamping = {1, 1, 1};
    v->UpdateCameraState(step, 1.5f);
    ExpectNear(v->transform()->Position(), {0, 2, -5});  // no damping on the first update
    target->SetPosition({10, 0, 0});
    // Simulates one second in 10, 50 or 4 updates. Rounding keeps a quotient such as 1 / 0.1f from
    // being truncated to one update too few. Of the 10 unit gap 1% is left, hence x = 9.9.
    for (int i = 0; i < static_cast<int>(std::lround(1.0f / step)); ++i) v->UpdateCameraState(step, 1.5f);
    // One damping time closes 99% of the gap, whatever the frame rate.
    EXPECT_NEAR(v->transform()->Position().x, 9.9f, 1e-3f);
    ExpectNear(v->transform()->Position() - Vector3{v->transform()->Position().x, 0, 0}, {0, 2, -5});
    // The next step size needs a new camera, because the undamped jump belongs to a camera's first
    // update.
    world.DestroyImmediate(v->gameObject());
  }
}

TEST_F(VirtualCameraTest, FollowOffsetInTheTargetsAxes) {
  VirtualCamera* v = Fixed("V", {0, 0, 0});
  v->Follow(target);
  v->bindingMode = FollowBinding::Target;
  v->followOffset = {0, 1, -4};
  target->SetPosition({3, 0, 3});
  target->SetEulerAngles({0, 90, 0});  // its back is -X
  v->UpdateCameraState(0.02f, 1.5f);
  // A yaw of 90 degrees turns the target's forward to +X, so 4 units behind it is x = 3 - 4 = -1.
  // The height offset gives y = 1, and z stays at the target's 3.
  ExpectNear(v->transform()->Position(), {-1, 1, 3});
}

TEST_F(VirtualCameraTest, LookAtPutsTheTargetAtTheFramedScreenSpot) {
  struct Case {
    // Fractions of the screen, compared directly with viewport coordinates below, so screenY grows
    // upwards: 0.6 is above the centre and 0.2 near the bottom.
    float screenX, screenY;
    Vector3 from, target;
  };
  const Case cases[] = {
      {0.5f, 0.5f, {0, 5, -10}, {0, 0, 0}},
      {0.3f, 0.6f, {0, 5, -10}, {0, 0, 0}},
      {0.8f, 0.2f, {4, 1, 2}, {-3, 2, 9}},
      {0.5f, 0.35f, {0, 12, -3}, {0, 0, 0}},  // steep, from high above
  };
  VirtualCamera* v = Fixed("V", {0, 0, 0}, 20);
  v->LookAt(target);
  v->fieldOfView = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenX << "," << c.screenY);
    v->transform()->SetPosition(c.from);
    target->SetPosition(c.target);
    v->screenX = c.screenX;
    v->screenY = c.screenY;
    // Both the camera and the target have just been teleported. Dropping the carried-over state
    // lets a single update be checked against the exact framing, independent of the previous case.
    v->InvalidateState();
    brain->ManualUpdate(0.02f);  // the brain lends the lens and aspect to the real camera
    const Vector3 vp = cam->WorldToViewportPoint(c.target);
    EXPECT_NEAR(vp.x, c.screenX, 1e-4f);
    EXPECT_NEAR(vp.y, c.screenY, 1e-4f);
    EXPECT_GT(vp.z, 0);
    EXPECT_NEAR(cam->transform()->Right().y, 0.0f, 1e-5f);  // the horizon stays level
  }
}

TEST_F(VirtualCameraTest, AFrameWidthBacksOffOnNarrowScreensOnly) {
  struct Case {
    int width, height;
    float edge;  // where a point half the frame width to the side lands across the screen
  };
  // 12 m across at 12 m away needs a horizontal view of 53 degrees: a 40 degree lens has it on a
  // wide screen already, while a portrait one must back off until the marks touch its sides.
  const Case cases[] = {{1280, 720, 0.5f + 0.5f * 0.5f / (std::tan(20.0f * math::Deg2Rad) * 1280.0f / 720.0f)},
                        {540, 960, 1.0f},
                        {400, 400, 1.0f}};
  brain->defaultBlendTime = 0;  // each case cuts straight to its camera
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    world.screen.Resize(c.width, c.height);
    target->SetPosition({5, 0, 5});
    VirtualCamera* v = Fixed("V", {0, 0, 0}, 20);
    v->Follow(target);
    v->LookAt(target);
    v->followOffset = {0, 0, -12};
    v->followDamping = {0, 0, 0};
    v->fieldOfView = 40;
    v->minFrameWidth = 12;
    brain->ManualUpdate(0.02f);
    const float distance = glm::length(cam->transform()->Position() - target->Position());
    EXPECT_GE(distance, 12.0f - 1e-3f);
    // The camera only ever backs off along the offset.
    ExpectNear(glm::normalize(cam->transform()->Position() - target->Position()), {0, 0, -1});
    const Vector3 right = cam->WorldToViewportPoint(target->Position() + Vector3{6, 0, 0});
    const Vector3 left = cam->WorldToViewportPoint(target->Position() - Vector3{6, 0, 0});
    EXPECT_NEAR(right.x, c.edge, 1e-3f);
    EXPECT_NEAR(left.x, 1.0f - c.edge, 1e-3f);
    world.DestroyImmediate(v->gameObject());
  }
}

TEST_F(VirtualCameraTest, LiveCameraIsHighestPriorityThenMostRecentlyEnabled) {
  VirtualCamera* a = Fixed("A", {0, 0, 0}, 10);
  VirtualCamera* b = Fixed("B", {1, 0, 0}, 10);
  VirtualCamera* c = Fixed("C", {2, 0, 0}, 5);
  struct Step {
    const char* what;
    std::function<void()> act;
    VirtualCamera* live;
  };
  // The steps build on one another: each acts on the priorities and enabled flags left by those
  // before it. That is why disabling B at the end leaves none, with A already disabled and C on an
  // inactive object.
  const Step steps[] = {
      {"tie: the later enabled", [] {}, b},
      {"re-enabling makes it the latest", [&] { a->SetEnabled(false); a->SetEnabled(true); }, a},
      {"a disabled camera is never live", [&] { a->SetEnabled(false); }, b},
      {"priority beats recency", [&] { c->priority = 11; }, c},
      {"inactive objects count as disabled", [&] { c->gameObject()->SetActive(false); }, b},
      {"none left", [&] { b->SetEnabled(false); }, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // The choice is made during the brain's update, so each change is followed by one before the
    // live camera is read.
    brain->ManualUpdate(0.02f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), s.live);
  }
}

TEST_F(VirtualCameraTest, SwitchingBlendsWithEasingOverTheDefaultTime) {
  struct Case {
    CameraBlendStyle style;
    float at;      // seconds into the blend
    float share;   // of the way from A to B
  };
  // The eased shares follow 3t² - 2t³, with t the fraction of the two second blend. At 0.5 s, t =
  // 0.25 and the share is 0.1875 - 0.03125 = 0.15625. Linear gives t itself, and a cut is at B
  // from the start.
  const Case cases[] = {
      {CameraBlendStyle::EaseInOut, 0.5f, 0.15625f}, {CameraBlendStyle::EaseInOut, 1.0f, 0.5f},
      {CameraBlendStyle::EaseInOut, 1.5f, 0.84375f}, {CameraBlendStyle::Linear, 0.5f, 0.25f},
      {CameraBlendStyle::Linear, 1.0f, 0.5f},        {CameraBlendStyle::Cut, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " at " << c.at);
    brain->defaultBlendTime = 2.0f;
    brain->defaultBlendStyle = c.style;
    VirtualCamera* a = Fixed("A", {0, 0, 0});
    a->fieldOfView = 40;
    brain->ManualUpdate(0.02f);
    ASSERT_EQ(brain->ActiveVirtualCamera(), a);
    ExpectNear(cam->transform()->Position(), {0, 0, 0});  // the first live camera is a cut

    VirtualCamera* b = Fixed("B", {10, 4, 0});
    b->fieldOfView = 80;
    b->transform()->SetEulerAngles({0, 90, 0});
    a->SetEnabled(false);
    brain->ManualUpdate(0.02f);  // the switch shows the old view for one more frame
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    if (c.style != CameraBlendStyle::Cut) {
      EXPECT_TRUE(brain->IsBlending());
      ExpectNear(cam->transform()->Position(), {0, 0, 0});
    }
    // The update that noticed the switch does not count towards the blend, so 0.5 s takes two
    // further updates of 0.25 and 1.5 s takes six.
    for (int i = 0; i < static_cast<int>(std::lround(c.at / 0.25f)); ++i) brain->ManualUpdate(0.25f);
    ExpectNear(cam->transform()->Position(), Vector3{10, 4, 0} * c.share);
    // Position, field of view and rotation share one blend weight. At a linear share of 0.25 the
    // camera is at x = 2.5, with a field of view of 50 and a yaw of 22.5 degrees.
    EXPECT_NEAR(cam->fieldOfView, 40 + 40 * c.share, 1e-3f);
    EXPECT_NEAR(math::Angle(cam->transform()->Rotation(), math::Euler(0, 90 * c.share, 0)), 0.0f, 0.05f);
    EXPECT_EQ(brain->IsBlending(), c.share < 1.0f);

    // Eight quarter seconds cover the whole blend time again, so the blend ends wherever the case
    // stopped, and the extra time must not overshoot B.
    for (int i = 0; i < 8; ++i) brain->ManualUpdate(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(cam->transform()->Position(), {10, 4, 0});
    world.DestroyImmediate(a->gameObject());
    world.DestroyImmediate(b->gameObject());
    // With both cameras gone, this update leaves the brain without a live camera. The next case's
    // A is then a first camera again and cuts in, instead of blending from the old B.
    brain->ManualUpdate(0.02f);
  }
}

TEST_F(VirtualCameraTest, SwitchDuringABlendStartsFromTheCurrentView) {
  brain->defaultBlendTime = 1.0f;
  VirtualCamera* a = Fixed("A", {0, 0, 0});
  brain->ManualUpdate(0.1f);
  VirtualCamera* b = Fixed("B", {10, 0, 0});
  // This update detects B and starts the blend at zero, so the 0.5 s that follows is exactly half
  // of the one second blend.
  brain->ManualUpdate(0.1f);
  brain->ManualUpdate(0.5f);  // halfway: at x = 5
  const Vector3 mid = cam->transform()->Position();
  EXPECT_NEAR(mid.x, 5.0f, 1e-4f);
  b->SetEnabled(false);  // back to A
  brain->ManualUpdate(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectNear(cam->transform()->Position(), mid);  // no jump
  // The new blend runs from x = 5 to A at 0 over a full second of its own, so half of it leaves x
  // = 2.5.
  brain->ManualUpdate(0.5f);
  EXPECT_NEAR(cam->transform()->Position().x, 2.5f, 1e-4f);
}

TEST_F(VirtualCameraTest, ManualBrainMovesOnlyWhenAsked) {
  VirtualCamera* v = Fixed("V", {0, 0, 0});
  v->Follow(target);
  v->followOffset = {0, 0, -3};
  // Without damping the follow position is exact after one update, so a difference in the camera's
  // position can come only from whether the brain ran.
  v->followDamping = {0, 0, 0};
  target->SetPosition({5, 0, 0});
  world.Frame(0.02f);
  ExpectNear(cam->transform()->Position(), {0, 0, 0});
  brain->ManualUpdate();
  ExpectNear(cam->transform()->Position(), {5, 0, -3});

  // Once the brain updates in the late phase, an ordinary world frame is enough to move the real
  // camera, with no manual call.
  brain->updateMethod = BrainUpdateMethod::LateUpdate;
  target->SetPosition({7, 0, 0});
  world.Frame(0.02f);
  ExpectNear(cam->transform()->Position(), {7, 0, -3});
}

}  // namespace
