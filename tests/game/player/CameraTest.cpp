/*
 * Checks how the camera controller shares focus between its virtual cameras, how a lock holds that
 * focus, and when a point counts as seen. MakeRig builds a rig with the wanted number of cameras,
 * and EnabledIndex reads back which one is on. A refocus turns on the next camera in turn and
 * gives it the target, and the brain on the main camera picks up that choice in a later frame.
 */
#include "PlayerFixture.h"
#include "game/flow/CameraControllerR.h"

namespace {

class CameraTest : public PlayerFixture {
 protected:
  CameraControllerR* MakeRig(int cameras) {
    // Holds back the start of the components until EndConstruction, so the controller wakes with
    // its camera, brain and full camera list already set.
    world.BeginConstruction();
    engine::GameObject* rig = world.CreateGameObject("Camera Rig");
    auto* cam = world.CreateGameObject("Main Camera", rig->transform())->AddComponent<engine::Camera>();
    auto* brain = cam->gameObject()->AddComponent<engine::CameraBrain>();
    auto* ctl = rig->AddComponent<CameraControllerR>();
    ctl->cam = cam;
    ctl->mainCamera = brain;
    for (int i = 0; i < cameras; ++i)
      ctl->cameras.push_back(world.CreateGameObject("VCam", rig->transform())->AddComponent<engine::VirtualCamera>());
    world.EndConstruction();
    return ctl;
  }
  // Returns -1 when no camera is on. With more than one on it records a failure and returns the
  // last.
  int EnabledIndex(CameraControllerR* c) {
    int found = -1;
    for (size_t i = 0; i < c->cameras.size(); ++i)
      if (c->cameras[i]->enabled()) {
        EXPECT_EQ(found, -1) << "two cameras on";
        found = static_cast<int>(i);
      }
    return found;
  }
};

TEST_F(CameraTest, EveryRefocusSwitchesToTheNextCameraInTurn) {
  CameraControllerR* c = MakeRig(2);
  EXPECT_EQ(EnabledIndex(c), 0);
  engine::Transform* a = world.CreateGameObject("A")->transform();
  engine::Transform* b = world.CreateGameObject("B")->transform();
  const std::vector<engine::Transform*> targets = {a, b, a};
  // From camera 0 the turn goes to 1, back to 0, then to 1 again. The index depends on the number
  // of refocuses and not on the target: `a` gets camera 1 both times.
  const std::vector<int> indexes = {1, 0, 1};
  for (size_t i = 0; i < targets.size(); ++i) {
    c->SetCameraFollow(targets[i], true);
    EXPECT_EQ(c->currentCameraIndex(), indexes[i]);
    EXPECT_EQ(EnabledIndex(c), indexes[i]);
    EXPECT_EQ(c->currentCamera()->Follow(), targets[i]);
    EXPECT_EQ(c->currentCamera()->LookAt(), targets[i]);
  }
  // The controller switches at once, but the brain needs frames to run before it reports the new
  // camera.
  Frames(2);
  EXPECT_EQ(c->mainCamera->ActiveVirtualCamera(), c->cameras[1].Get());
}

TEST_F(CameraTest, TheLockRefusesEveryFocusChangeAlsoAPlayerRefocus) {
  CameraControllerR* c = MakeRig(2);
  engine::Transform* a = world.CreateGameObject("A")->transform();
  c->SetCameraFollow(a, true);
  c->LockTarget();
  PlayerR* player = MakePlayer();
  Frames(1);
  player->RefocusCamera();
  // Both ways in are tried under the lock, through the player and directly; neither may change the
  // target or use up a turn.
  c->SetCameraFollow(player->transform(), true);
  EXPECT_EQ(c->currentCameraIndex(), 1);
  EXPECT_EQ(c->currentCamera()->Follow(), a);
  c->UnlockTarget();
  player->RefocusCamera();
  // One step on from camera 1, so the two refused requests were dropped and not stored for later.
  EXPECT_EQ(c->currentCameraIndex(), 0);
  EXPECT_EQ(c->currentCamera()->Follow(), player->transform());
}

TEST_F(CameraTest, BeSeenIsStrictlyInsideTheBoundsAndInFront) {
  CameraControllerR* c = MakeRig(1);
  c->cam->transform()->SetPosition({0, 0, 0});
  // Bounds are in viewport units, where the picture runs from 0 to 1, so this leaves a margin of a
  // tenth on each side.
  c->boundMin = {0.1f, 0.1f};
  c->boundMax = {0.9f, 0.9f};
  Frames(1);
  EXPECT_TRUE(c->BeSeen({0, 0, 10}));
  EXPECT_FALSE(c->BeSeen({0, 0, -10}));  // behind
  EXPECT_FALSE(c->BeSeen({100, 0, 10}));
  const engine::Vector3 edge(-2, 0, 10);
  // Puts the bound at the exact viewport x of the edge point. The two values are then equal, so
  // the point passes only if the comparison lets equality in; a shift of 0.05 to the right is
  // inside.
  c->boundMin.x = c->cam->WorldToViewportPoint(edge).x;
  EXPECT_FALSE(c->BeSeen(edge));  // exactly on the bound is outside
  EXPECT_TRUE(c->BeSeen(edge + engine::Vector3(0.05f, 0, 0)));
}

}  // namespace
