// The shapes of the transform tweens: jumps, rotations, shakes, paths, axis moves.
#include "TweenFixture.h"

#include <algorithm>

namespace tweentest {
namespace {

using TransformTweenTest = TweenFixture;

std::vector<Vector3> Sample(World& world, Transform* t, int frames, float dt = kFrame) {
  std::vector<Vector3> out;
  for (int i = 0; i < frames; ++i) {
    world.Frame(dt);
    out.push_back(t->Position());
  }
  return out;
}

TEST_F(TransformTweenTest, JumpArcsAboveTheLineAndLandsOnTheTarget) {
  Transform* a = MakeObject();
  Tweens::Jump(a, {4, 0, 2}, 2, 2, 1.0f).SetEase(Ease::Linear);
  const std::vector<Vector3> ps = Sample(world, a, 8);
  std::vector<float> ys;
  for (const Vector3& p : ps) ys.push_back(p.y);
  EXPECT_EQ(ys, (std::vector<float>{1.5f, 2, 1.5f, 0, 1.5f, 2, 1.5f, 0}));  // two arcs of height 2
  ExpectNear(ps[1], {1, 2, 0.5f});  // x and z go evenly
  ExpectNear(ps.back(), {4, 0, 2});
  // Up a step: lands on the new height; local jumps work in the parent's space.
  Transform* parent = MakeObject("P", {10, 0, 0});
  Transform* b = world.CreateGameObject("B", parent)->transform();
  Tweens::LocalJump(b, {0, 1, 3}, 5, 1, 0.5f);
  Frames(4);
  ExpectNear(b->LocalPosition(), {0, 1, 3});
  ExpectNear(b->Position(), {10, 1, 3});
}

Vector3 Facing(Transform* t) { return t->Forward(); }

TEST_F(TransformTweenTest, FastTurnsTheShortWayAndBeyond360TurnsTheWholeDifference) {
  Transform* a = MakeObject("Fast");
  a->SetEulerAngles({0, 350, 0});
  Tweens::Rotate(a, Vector3{0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_LT(math::Angle(a->Rotation(), Quaternion(1, 0, 0, 0)), 0.01f);  // through 0, not 180
  Frames(4);
  EXPECT_LT(math::Angle(a->Rotation(), math::Euler(0, 10, 0)), 0.01f);

  Transform* b = MakeObject("Spin");
  Tweens::Rotate(b, Vector3{0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Transform* c = MakeObject("Same");
  Tweens::Rotate(c, Vector3{0, 720, 0}, 1.0f).SetEase(Ease::Linear);  // 720 is where it already is
  const Vector3 quarterTurns[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 8; ++i) {
    world.Frame(kFrame);
    ExpectNear(Facing(b), quarterTurns[i % 4]);  // a quarter turn per eighth: two whole turns
    ExpectNear(Facing(c), {0, 0, 1});
  }
}

TEST_F(TransformTweenTest, AxisAddModesAndQuaternionTargets) {
  Transform* a = MakeObject("Add");
  a->SetEulerAngles({0, 0, 90});
  Tweens::LocalRotate(a, Vector3{0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Transform* b = MakeObject("World");
  Tweens::Rotate(b, Vector3{0, 180, 0}, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
  Transform* c = MakeObject("Quat");
  Tweens::Rotate(c, math::Euler(0, 90, 0), 0.5f);
  Frames(4);
  ExpectNear(b->Forward(), {1, 0, 0});
  ExpectNear(c->Forward(), {1, 0, 0});
  EXPECT_LT(math::Angle(a->Rotation(), math::Euler(0, 0, 90) * math::Euler(0, 180, 0)), 0.01f);
  Frames(4);
  EXPECT_LT(math::Angle(a->Rotation(), math::Euler(0, 0, 90)), 0.01f);  // one whole turn about its own up
}

std::vector<Vector3> ShakeRun(uint64_t seed) {
  World world(seed);
  Transform* t = world.CreateGameObject("Bar")->transform();
  t->SetLocalPosition({5, 5, 0});
  Tweens::ShakePosition(t, 0.5f, 20, 10, 90, true);
  return Sample(world, t, 32, 1.0f / 64);
}

TEST(ShakeTest, ShakesWithinItsStrengthFadesAndComesBack) {
  const std::vector<Vector3> ps = ShakeRun(3);
  EXPECT_EQ(ps, ShakeRun(3));  // the seeded random source: the same run every time
  EXPECT_NE(ps, ShakeRun(4));
  float early = 0, late = 0;  // the largest offsets in the first and the last third
  const size_t third = ps.size() / 3;
  for (size_t i = 0; i < ps.size(); ++i) {
    const float d = glm::length(ps[i] - Vector3(5, 5, 0));
    EXPECT_LE(d, 20.0f + 1e-3f);
    if (i < third) early = std::max(early, d);
    if (i >= 2 * third) late = std::max(late, d);
  }
  EXPECT_GT(early, 10.0f);
  EXPECT_LT(late, early * 0.6f);  // fading out
  ExpectNear(ps.back(), {5, 5, 0});
}

TEST_F(TransformTweenTest, RotationAndScaleShakesComeBackToWhereTheyWere) {
  Transform* a = MakeObject();
  a->SetLocalScale({2, 2, 2});
  a->SetEulerAngles({0, 45, 0});
  const Quaternion rot = a->LocalRotation();
  Tweens::ShakeRotation(a, 0.5f, 30);
  Tweens::ShakeScale(a, 0.5f, 0.5f);
  world.Frame(kFrame);
  EXPECT_GT(math::Angle(a->LocalRotation(), rot), 1.0f);
  Frames(3);
  EXPECT_LT(math::Angle(a->LocalRotation(), rot), 1e-3f);
  ExpectNear(a->LocalScale(), {2, 2, 2});
}

TEST_F(TransformTweenTest, PathsRunAtAnEvenSpeedThroughTheirPoints) {
  Transform* a = MakeObject();
  Tweens::Path(a, {{1, 0, 0}, {1, 3, 0}}, 1.0f).SetEase(Ease::Linear);  // legs of 1 and 3
  const std::vector<Vector3> ps = Sample(world, a, 8);
  ExpectNear(ps[0], {0.5f, 0, 0});
  ExpectNear(ps[1], {1, 0, 0});
  ExpectNear(ps[3], {1, 1, 0});
  ExpectNear(ps[7], {1, 3, 0});

  // A curve through the same corner, measured with samples, still passes through it.
  Transform* b = MakeObject("Curve");
  Tweens::Path(b, {{1, 0, 0}, {1, 3, 0}}, 1.0f, PathType::CatmullRom, 20).SetEase(Ease::Linear);
  float nearest = 1e9f;
  for (const Vector3& p : Sample(world, b, 256, 1.0f / 256)) nearest = std::min(nearest, glm::length(p - Vector3(1, 0, 0)));
  EXPECT_LT(nearest, 0.03f);
  ExpectNear(b->Position(), {1, 3, 0});

  // The tutorial hand: local points, looping from the first.
  Transform* parent = MakeObject("Canvas", {100, 0, 0});
  Transform* hand = world.CreateGameObject("Hand", parent)->transform();
  Tweens::LocalPath(hand, {{0, 2, 0}, {2, 2, 0}}, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  Frames(2);
  ExpectNear(hand->LocalPosition(), {0, 2, 0});
  ExpectNear(hand->Position(), {100, 2, 0});
  Frames(2);
  ExpectNear(hand->LocalPosition(), {0, 0, 0});  // back at its start for the next round
}

TEST_F(TransformTweenTest, AxisTweensLeaveTheOtherAxesToWhoeverMovesThem) {
  Transform* a = MakeObject("A", {0, 0, 7});
  Tweens::MoveX(a, 3, 0.5f);
  Tweens::LocalMoveY(a, 2, 0.25f);
  Tweens::ScaleY(a, 4, 0.5f);
  Frames(4);
  ExpectNear(a->Position(), {3, 2, 7});
  ExpectNear(a->LocalScale(), {1, 4, 1});
}

}  // namespace
}  // namespace tweentest
