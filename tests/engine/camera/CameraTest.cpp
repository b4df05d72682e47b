// Camera conversions between world, viewport and screen, for perspective and orthographic views.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

// The 800 by 400 screen gives an aspect of 2, so the view is twice as wide as it is high. Until a
// test moves it, the camera stands at the origin looking along +Z.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    world.screen.Resize(800, 400);
    cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->fieldOfView = 60;
  }
  World world;
  Camera* cam;
};

// Half the view's height per unit of distance, since half of the 60 degrees lies above the axis:
// at distance 10 the top edge is at 5.77 and the side edge at 11.55.
const float kTan30 = std::tan(30.0f * math::Deg2Rad);

TEST_F(CameraTest, WorldToViewportAndBack) {
  struct Case {
    const char* name;
    Vector3 camPos, camEuler, world, viewport;
  };
  // For the point 5 * kTan30 to the right at depth 5, half the view's width is 2 * 5 * kTan30, so
  // it lies halfway to the side: 0.5 + 0.25 = 0.75.
  const Case cases[] = {
      {"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * kTan30, 10}, {0.5f, 1, 10}},
      {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-20 * kTan30, -10 * kTan30, 10}, {0, 0, 10}},
      {"right of centre is +X", {0, 0, 0}, {0, 0, 0}, {5 * kTan30, 0, 5}, {0.75f, 0.5f, 5}},
      {"turned to +X", {1, 2, 3}, {0, 90, 0}, {9, 2, 3}, {0.5f, 0.5f, 8}},
      {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
      {"pitched down, point above", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * kTan30}, {0.5f, 1, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->transform()->SetPosition(c.camPos);
    cam->transform()->SetEulerAngles(c.camEuler);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.viewport * Vector3{800, 400, 1}, 1e-2f);
    // The ray through the point's screen position passes through the point.
    const Vector3 s = cam->WorldToScreenPoint(c.world);
    const Ray r = cam->ScreenPointToRay({s.x, s.y});
    const Vector3 toPoint = c.world - r.origin;
    // With a unit direction this length is the point's distance from the ray's line. It is zero
    // for a ray pointing the opposite way too, which the dot product rules out.
    EXPECT_NEAR(glm::length(glm::cross(r.direction, toPoint)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(r.direction, toPoint), 0.0f);
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
  }
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
  // Dividing by the negative depth flips the signs: x becomes 0.5 - 0.5 * 1 / (2 * 5 * 0.577) =
  // 0.41.
  const Vector3 behind = cam->WorldToViewportPoint({1, 1, -5});
  EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
  // Mirrored through the projection, like any camera: a point up-right behind reads down-left.
  EXPECT_LT(behind.x, 0.5f);
  EXPECT_LT(behind.y, 0.5f);
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 0}).z, 0.0f, 1e-6f);  // on the camera: no division by zero
}

TEST_F(CameraTest, OrthographicKeepsSizeWithDistance) {
  cam->orthographic = true;
  // Half the view's height, so the aspect of 2 makes the half width 10.
  cam->orthographicSize = 5;
  cam->transform()->SetPosition({0, 0, -10});
  for (float z : {1.0f, 30.0f}) {
    ExpectNear(cam->WorldToViewportPoint({10, 5, z}), {1, 1, z + 10});
    ExpectNear(cam->WorldToViewportPoint({-10, -5, z}), {0, 0, z + 10});
  }
  const Ray r = cam->ViewportPointToRay({1, 0});
  ExpectNear(r.direction, {0, 0, 1});
  ExpectNear(r.origin, {10, -5, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);  // the fixture's camera is not tagged
  GameObject* a = world.CreateGameObject("A");
  a->SetTag("MainCamera");
  auto* ca = a->AddComponent<Camera>();
  GameObject* b = world.CreateGameObject("B");
  b->SetTag("MainCamera");
  auto* cb = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), ca);
  ca->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), cb);
  b->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The untagged fixture camera is listed below too, hence three, and cb must come first although
  // it was made last.
  cb->depth = -1;
  b->SetActive(true);
  ca->SetEnabled(true);
  const std::vector<Camera*> all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front(), cb);  // lowest depth first
}

}  // namespace
