// Spawning and parking: reuse, queue order, placement, pool names, types and missing objects.
#include <functional>
#include <string>

#include "PoolFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/common/PoolExtension.h"

namespace pooltest {

ENGINE_COMPONENT(PoolTestCoin);

namespace {

class PoolTest : public PoolFixture {};

// The queue is empty at the first Spawn, so the template is copied and keeps its place; the second
// Spawn finds the parked copy and returns the same pointer. OnSpawn therefore counts 2 on the copy
// and 0 on the template, which is never handed out itself.
TEST_F(PoolTest, RecycledObjectComesBackActiveWithOnSpawnRunTwice) {
  PoolTestCoin* tmpl = MakeTemplate("Coin", {1, 2, 3});
  PoolTestCoin* a = pool->Spawn(tmpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, tmpl);
  EXPECT_TRUE(Spawned(a));
  EXPECT_EQ(a->gameObject()->name(), "Coin(Clone)");
  EXPECT_EQ(a->PoolName(), "Coin");  // the copy's name does not split the pool
  EXPECT_EQ(a->transform()->Parent(), nullptr);
  EXPECT_EQ(a->transform()->Position(), Vector3(1, 2, 3));

  // Moving it off the template's (1, 2, 3) lets the check below tell "left where it was" from "put
  // back to the template's place".
  a->transform()->SetPosition({4, 0, 0});
  a->Recyle();
  EXPECT_TRUE(Parked(a));
  EXPECT_EQ(a->transform()->Parent(), pool->transform());
  EXPECT_EQ(a->transform()->Position(), Vector3(4, 0, 0));  // parked where it was

  PoolTestCoin* again = pool->Spawn(tmpl);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(Spawned(a));
  EXPECT_EQ(a->spawns, 2);
  EXPECT_EQ(tmpl->spawns, 0);
}

// Both the second Recyle and pool->Destroy reach an object that is already parked. If either
// queued it again, the second Spawn would hand out the same object to two users at once, so that
// Spawn has to produce a separate copy.
TEST_F(PoolTest, RecyclingTwiceParksOnce) {
  PoolTestCoin* tmpl = MakeTemplate("Coin");
  PoolTestCoin* a = pool->Spawn(tmpl);
  a->Recyle();
  a->Recyle();
  pool->Destroy(a);
  EXPECT_EQ(pool->Spawn(tmpl), a);
  PoolTestCoin* b = pool->Spawn(tmpl);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);  // the queue held a single entry
  EXPECT_TRUE(Spawned(a));
}

// The parking order b, c, a differs from the creation order a, b, c and from its own reverse a, c,
// b. Only a first-in, first-out queue passes all three checks.
TEST_F(PoolTest, ObjectsComeBackOldestParkedFirst) {
  PoolTestCoin* tmpl = MakeTemplate("Coin");
  PoolTestCoin* a = pool->Spawn(tmpl);
  PoolTestCoin* b = pool->Spawn(tmpl);
  PoolTestCoin* c = pool->Spawn(tmpl);
  b->Recyle();
  c->Recyle();
  a->Recyle();
  EXPECT_EQ(pool->Spawn(tmpl), b);
  EXPECT_EQ(pool->Spawn(tmpl), c);
  EXPECT_EQ(pool->Spawn(tmpl), a);
}

TEST_F(PoolTest, TemplatesShareAPoolByPoolNameOrObjectName) {
  PoolTestCoin* gold = MakeTemplate("Gold");
  PoolTestCoin* silver = MakeTemplate("Silver");
  // The shared pool name wins over the object names, so a copy made from one template can later
  // serve a Spawn of the other.
  gold->poolName = silver->poolName = "Money";
  PoolTestCoin* fromGold = pool->Spawn(gold);
  EXPECT_EQ(fromGold->PoolName(), "Money");
  fromGold->Recyle();
  EXPECT_EQ(pool->Spawn(silver), fromGold);

  PoolTestCoin* other = MakeTemplate("Gold");  // same name, no pool name of its own: pool "Gold"
  PoolTestCoin* fromOther = pool->Spawn(other);
  fromOther->Recyle();
  PoolTestCoin* fromGoldAgain = pool->Spawn(gold);  // "Money" is empty: a new copy
  EXPECT_NE(fromGoldAgain, fromOther);
  EXPECT_EQ(fromGoldAgain->PoolName(), "Money");
  // Taking from the queue directly shows where fromOther was parked. The second call finds "Gold"
  // drained and the third uses a name under which nothing was parked; both answer null.
  EXPECT_EQ(pool->Dequeue("Gold"), fromOther);
  EXPECT_EQ(pool->Dequeue("Gold"), nullptr);
  EXPECT_EQ(pool->Dequeue("Nothing"), nullptr);
}

// One row of the placement table: how to call Spawn, whether a parked object has to serve the
// call, and where the result must stand. Position and angles are in world space, so an object at
// local zero under the holder is expected at (0, 5, 0) turned 180°.
struct PlacementCase {
  const char* name;
  bool reused;  // spawned from the pool's queue rather than copied
  // Picks the Spawn overload under test. The holder is passed to every row, but only the row with
  // a real parent uses it.
  std::function<PoolTestCoin*(PoolObjects&, PoolTestCoin*, Transform* holder)> spawn;
  // SceneRoot means that the transform has no parent, which the test compares as null.
  enum class Parent { Pool, SceneRoot, Holder } parent;
  Vector3 worldPosition;
  Vector3 worldEuler;
};

// The pool sits at (10, 0, 0) turned 90° about y; the holder at (0, 5, 0) turned 180°; the
// template at (1, 2, 3); parked objects were parked at (7, 7, 7).
const PlacementCase kPlacements[] = {
    {"no placement, reused: stays where it was parked", true,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t); },
     PlacementCase::Parent::Pool, {7, 7, 7}, {0, 0, 0}},
    {"no placement, new: the template's own place at the root", false,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t); },
     PlacementCase::Parent::SceneRoot, {1, 2, 3}, {0, 0, 0}},
    {"null parent, reused: zero under the pool", true,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t, static_cast<Transform*>(nullptr)); },
     PlacementCase::Parent::Pool, {10, 0, 0}, {0, 90, 0}},
    {"null parent, new: zero at the root", false,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t, static_cast<Transform*>(nullptr)); },
     PlacementCase::Parent::SceneRoot, {0, 0, 0}, {0, 0, 0}},
    {"parent, reused: zero under it", true,
     [](PoolObjects& p, PoolTestCoin* t, Transform* h) { return p.Spawn(t, h); },
     PlacementCase::Parent::Holder, {0, 5, 0}, {0, 180, 0}},
    {"position, reused", true,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t, Vector3(-2, 1, 4)); },
     PlacementCase::Parent::Pool, {-2, 1, 4}, {0, 0, 0}},
    {"position and rotation, new", false,
     [](PoolObjects& p, PoolTestCoin* t, Transform*) { return p.Spawn(t, Vector3(-2, 1, 4), math::Euler(0, 45, 0)); },
     PlacementCase::Parent::SceneRoot, {-2, 1, 4}, {0, 45, 0}},
};

// Pool and holder are both moved and turned, so that a mix-up of local and world placement gives
// different numbers instead of passing by chance.
TEST_F(PoolTest, SpawnPlacesTheObjectAsAsked) {
  pool->transform()->SetPositionAndRotation({10, 0, 0}, math::Euler(0, 90, 0));
  Transform* holder = world.CreateGameObject("Holder")->transform();
  holder->SetPositionAndRotation({0, 5, 0}, math::Euler(0, 180, 0));
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    // The object's name is also its pool name here, so naming the template after the row gives
    // each row a queue of its own and nothing parked by an earlier row can be reused.
    PoolTestCoin* tmpl = MakeTemplate(c.name, {1, 2, 3});
    // Fills the queue with exactly one object, parked away from the template, the pool and the
    // holder, so that the Spawn under test has to take it.
    if (c.reused) {
      PoolTestCoin* first = pool->Spawn(tmpl);
      first->transform()->SetPosition({7, 7, 7});
      first->Recyle();
    }
    PoolTestCoin* obj = c.spawn(*pool, tmpl, holder);
    ASSERT_NE(obj, nullptr);
    // Proves which path was taken: a reused object already counted the preparing Spawn, so it
    // reaches 2, while a new copy has 1.
    EXPECT_EQ(obj->spawns, c.reused ? 2 : 1);
    const Transform* expectedParent = c.parent == PlacementCase::Parent::Pool     ? pool->transform()
                                      : c.parent == PlacementCase::Parent::Holder ? holder
                                                                                  : nullptr;
    EXPECT_EQ(obj->transform()->Parent(), expectedParent);
    const Vector3 p = obj->transform()->Position();
    EXPECT_NEAR(glm::distance(p, c.worldPosition), 0, 1e-4f) << p.x << " " << p.y << " " << p.z;
    // Compares the angle between the two rotations, because different Euler angles can describe
    // the same rotation.
    EXPECT_LT(math::Angle(obj->transform()->Rotation(), math::Euler(c.worldEuler)), 0.01f);
  }
}

// Both templates are called "Item" and so share one queue, which holds a plain RecylableObject.
// Spawn for the coin template takes it out, finds the wrong type, logs that and returns null. It
// must park the object again, or the later Spawn of the plain template would not get it back.
TEST_F(PoolTest, TypedSpawnRefusesAnObjectOfAnotherTypeAndParksItAgain) {
  RecylableObject* plain = MakeTemplate<RecylableObject>("Item");
  PoolTestCoin* coin = MakeTemplate("Item");  // an unlucky name clash
  RecylableObject* item = pool->Spawn(plain);
  item->Recyle();

  LogCapture log;
  EXPECT_EQ(pool->Spawn(coin), nullptr);
  EXPECT_TRUE(log.Contains("pool \"Item\""));
  EXPECT_TRUE(log.Contains("not a PoolTestCoin"));
  EXPECT_TRUE(Parked(item));
  EXPECT_EQ(pool->Spawn(plain), item);
}

// The queue holds a, b, c. The first Spawn has to pass over a, which is gone, and return b; the
// second has to pass over c, which is only marked for destruction, and make a copy.
TEST_F(PoolTest, ParkedObjectsDestroyedElsewhereAreSkippedAndReplaced) {
  PoolTestCoin* tmpl = MakeTemplate("Coin");
  PoolTestCoin* a = pool->Spawn(tmpl);
  PoolTestCoin* b = pool->Spawn(tmpl);
  PoolTestCoin* c = pool->Spawn(tmpl);
  a->Recyle();
  b->Recyle();
  c->Recyle();
  world.Destroy(a->gameObject());
  Frames(1);  // a is gone for good
  world.Destroy(c->gameObject());  // c is still there until the end of this frame
  EXPECT_EQ(pool->Spawn(tmpl), b);
  PoolTestCoin* fresh = pool->Spawn(tmpl);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, c);
  EXPECT_TRUE(Spawned(fresh));
  EXPECT_EQ(fresh->spawns, 1);
  // The pending destruction of c is carried out in this frame; the object just handed out must
  // survive it.
  Frames(1);
  EXPECT_TRUE(Spawned(fresh));
}

TEST_F(PoolTest, RecyleListParksEveryElementInOrderAndEmptiesIt) {
  std::vector<PoolTestCoin*> none;
  KeloExtension::PoolExtension::Recyle(none);
  EXPECT_TRUE(none.empty());

  PoolTestCoin* tmpl = MakeTemplate("Coin");
  PoolTestCoin* a = pool->Spawn(tmpl);
  PoolTestCoin* b = pool->Spawn(tmpl);
  PoolTestCoin* c = pool->Spawn(tmpl);
  // The list runs against the creation order, so getting c and then a at the end proves that list
  // order decides. The null in the middle must not stop the loop before a is parked.
  std::vector<PoolTestCoin*> list{c, nullptr, a};
  KeloExtension::PoolExtension::Recyle(list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(Spawned(b));

  // Refs of objects destroyed meanwhile are skipped.
  std::vector<Ref<PoolTestCoin>> refs{b};
  // The Ref was taken while b was alive; after the frame it refers to a destroyed object, which
  // must not enter the queue ahead of later spawns.
  world.Destroy(b->gameObject());
  Frames(1);
  KeloExtension::PoolExtension::Recyle(refs);
  EXPECT_TRUE(refs.empty());

  EXPECT_EQ(pool->Spawn(tmpl), c);
  EXPECT_EQ(pool->Spawn(tmpl), a);
}

TEST_F(PoolTest, MissingTemplateOrPoolIsLoggedAndHandled) {
  LogCapture log;
  // The cast gives the null pointer a component type, which a bare nullptr does not have.
  EXPECT_EQ(pool->Spawn(static_cast<PoolTestCoin*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains("[PoolObjects] Spawn: the template is missing"));

  PoolTestCoin* tmpl = MakeTemplate("Coin");
  PoolTestCoin* a = pool->Spawn(tmpl);
  // The spawned coin outlives the pool because it stands at the scene root and not under the
  // pool's transform. Recycling it then has no queue to go to, so it is only switched off and the
  // loss is logged.
  world.Destroy(pool->gameObject());
  Frames(1);
  ASSERT_EQ(PoolObjects::Ins(), nullptr);
  a->Recyle();
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(log.Contains("[RecylableObject] Coin(Clone): no PoolObjects in the scene"));
}

}  // namespace
}  // namespace pooltest
