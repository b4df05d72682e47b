/*
 * Checks how position, rotation and scale combine along a chain of parents, and how they convert
 * between world and local space. The tests build small hierarchies in a fresh World, change one
 * end and read the result at the other. Most turns are of 90 degrees, so the expected numbers can
 * be worked out by hand. The last test runs a series of changes over one chain and compares the
 * kept world rotation with a product built from the local ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

TEST(TransformTest, EulerFollowsTheContentConvention) {
  // Yaw 90 turns forward (+Z) to +X; pitch 90 turns it down.
  ExpectNear(math::Euler(0, 90, 0) * math::Forward, {1, 0, 0});
  ExpectNear(math::Euler(90, 0, 0) * math::Forward, {0, -1, 0});
  ExpectNear(math::Euler(0, 0, 90) * math::Right, {0, 1, 0});
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 10}};
  // The round trip is compared angle by angle, so the cases use the form ToEuler answers in: 350
  // comes back as 350, not as -10.
  for (const Vector3& e : cases) ExpectNear(math::ToEuler(math::Euler(e)), e, 1e-2f);
}

TEST(TransformTest, WorldAndLocalThroughTheHierarchy) {
  World w;
  Transform* p = w.CreateGameObject("P")->transform();
  Transform* c = w.CreateGameObject("C", p)->transform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  c->SetLocalPosition({0, 0, 1});
  ExpectNear(c->Position(), {12, 0, 0});  // forward of the parent is +X, scaled by 2
  ExpectNear(c->Forward(), {1, 0, 0});
  c->SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0); the turn about Y leaves it alone and the scale
  // of 2 halves it.
  ExpectNear(c->LocalPosition(), {0, 2, 0});
  ExpectNear(p->InverseTransformPoint(p->TransformPoint({1, 2, 3})), {1, 2, 3});
  // Directions take the turn but not the scale: the result has length 1, not 2.
  ExpectNear(p->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(p->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(c->LossyScale(), {2, 2, 2});
}

TEST(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  World w;
  Transform* p = w.CreateGameObject("P")->transform();
  p->SetPosition({5, 0, 0});
  Transform* a = w.CreateGameObject("A")->transform();
  a->SetPosition({1, 1, 1});
  a->SetParent(p, true);
  ExpectNear(a->Position(), {1, 1, 1});
  // Keeping the world placement rewrites the local one: 1 - 5 = -4. With false, below, the local
  // (1, 1, 1) stays and the world x becomes 5 + 1 = 6.
  ExpectNear(a->LocalPosition(), {-4, 1, 1});
  Transform* b = w.CreateGameObject("B")->transform();
  b->SetPosition({1, 1, 1});
  b->SetParent(p, false);
  ExpectNear(b->Position(), {6, 1, 1});
  EXPECT_EQ(p->ChildCount(), 2u);
  // b joined after a, so this moves it from second place to first.
  b->SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), b);
  p->SetParent(b);  // a cycle is refused
  EXPECT_EQ(p->Parent(), nullptr);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  World w;
  Transform* t = w.CreateGameObject("T")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{0, 0, -5});
  ExpectNear(t->Forward(), {0, 0, -1});
  t->LookAt(Vector3{3, 0, 0});
  ExpectNear(t->Forward(), {1, 0, 0});
  ExpectNear(t->Up(), {0, 1, 0});
}

TEST(TransformTest, VersionChangesWithAncestors) {
  World w;
  Transform* p = w.CreateGameObject("P")->transform();
  Transform* c = w.CreateGameObject("C", p)->transform();
  const uint64_t before = c->Version();
  p->SetLocalPosition({1, 0, 0});
  // Only the parent was touched, so a version read from the child must also count changes above
  // it.
  EXPECT_GT(c->Version(), before);
}

// The world rotation is kept between changes: every change here or above, and every way of
// reparenting, must reach a child's kept rotation, which must equal the product along the chain.
TEST(TransformTest, AKeptWorldRotationFollowsEveryChangeAbove) {
  World w;
  Transform* g = w.CreateGameObject("G")->transform();
  Transform* p = w.CreateGameObject("P", g)->transform();
  Transform* c = w.CreateGameObject("C", p)->transform();
  Transform* other = w.CreateGameObject("O")->transform();
  other->SetEulerAngles({0, -90, 0});
  // Multiplies the local rotations from the child up to the root, each parent on the left, without
  // using any kept world rotation.
  auto chain = [](const Transform* t) {
    Quaternion q = t->LocalRotation();
    for (const Transform* a = t->Parent(); a; a = a->Parent()) q = a->LocalRotation() * q;
    return q;
  };
  // The changes run in this order on the same objects, each starting from what the last one left,
  // so moving an entry alters what the later ones test.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"grandparent turned", [&] { g->SetEulerAngles({0, 90, 0}); }},
      {"parent turned locally", [&] { p->SetLocalEulerAngles({30, 0, 0}); }},
      {"child turned in the world", [&] { c->SetRotation(math::Euler(0, 45, 0)); }},
      {"grandparent rotated about itself", [&] { g->Rotate({0, 10, 0}); }},
      {"parent moved under another, keeping its world rotation", [&] { p->SetParent(other, true); }},
      {"that other turned", [&] { other->SetEulerAngles({0, 180, 0}); }},
      {"parent moved back, keeping its local rotation", [&] { p->SetParent(g, false); }},
      {"child made a root", [&] { c->SetParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)c->Rotation();  // read before the change, so that a stale kept value would show
    change();
    const Quaternion want = chain(c);
    const Quaternion got = c->Rotation();
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 counts as
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5f);
    ExpectNear(c->Forward(), want * math::Forward);
  }
}

}  // namespace
