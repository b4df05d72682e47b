/*
 * Exercises the small shared helpers one at a time: the singleton base, the timed callers, the
 * weighted picker, and the transform, list, component, vector, string and log functions. The
 * callers and random picks are given no world as an argument, so the World declared at the top of
 * those tests has to exist before they are used; its clock is what drives the delays. Only the
 * vector and string tests, which work on plain values, do without one. Random results are checked
 * by range, share or set of values, not by exact sequence.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/common/Caller.h"
#include "foundation/common/ComponentExtension.h"
#include "foundation/common/KeloLogger.h"
#include "foundation/common/ListExtension.h"
#include "foundation/common/Singleton.h"
#include "foundation/common/StringExtension.h"
#include "foundation/common/TransformExtension.h"
#include "foundation/common/Vector3Extension.h"
#include "foundation/common/WeightRandomer.h"

using namespace KeloExtension;
using engine::Vector3;

namespace {

// The smallest singleton that can be tested; setUps counts how often the base class runs the SetUp
// hook, which happens within AddComponent, before any frame.
class Manager : public Singleton<Manager> {
 public:
  int setUps = 0;

 protected:
  void SetUp() override { ++setUps; }
};

TEST(SingletonTest, LastCreatedTakesOverAndDestroyClearsOnlyItsOwn) {
  engine::World w;
  // Asking for the instance does not create one: it is null until a component exists.
  EXPECT_EQ(Manager::Ins(), nullptr);
  auto* a = w.CreateGameObject("A")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Ins(), a);
  EXPECT_EQ(a->setUps, 1);
  auto* b = w.CreateGameObject("B")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Ins(), b);
  // By now a is no longer the registered instance, so its destruction must leave b in place. The
  // zero-length frame lets the destruction finish without moving the clock.
  w.Destroy(a->gameObject());
  w.Frame(0);
  EXPECT_EQ(Manager::Ins(), b);
  w.Destroy(b->gameObject());
  w.Frame(0);
  EXPECT_EQ(Manager::Ins(), nullptr);
}

TEST(CallerTest, DelayCallerFiresAtMostOncePerDelayAndPausesWithTheClock) {
  engine::World w;
  DelayCaller c;
  c.timeDelay = 2;
  std::vector<int> fired;
  // Seven seconds at 60 frames each: firing at frame 1 and then roughly every 121 frames gives
  // four calls by about frame 364, and a fifth would need more than 480. A frame of rounding
  // either way therefore cannot change the count.
  for (int frame = 1; frame <= 60 * 7; ++frame) {
    w.Frame(1.0f / 60.0f);
    if (c.Call()) fired.push_back(frame);
  }
  // The fresh caller fires on the first frame, then every 2 s (strictly after).
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[0], 1);
  for (size_t i = 1; i < fired.size(); ++i) EXPECT_GE(fired[i] - fired[i - 1], 120);
  // The last call was about one second ago, so the caller is still waiting when the clock stops.
  // Ten seconds of paused frames, five times the delay, must not bring it any closer.
  w.time.timeScale = 0;
  int firedPaused = 0;
  for (int i = 0; i < 600; ++i) {
    w.Frame(1.0f / 60.0f);
    firedPaused += c.Call();
  }
  EXPECT_EQ(firedPaused, 0);
}

TEST(CallerTest, PlainCallerKeepsFiringAndRandomDelayRange) {
  engine::World w;
  w.Frame(0.1f);
  Caller plain;
  // Both calls fall in the same frame, so the base caller has no delay of its own.
  EXPECT_TRUE(plain.Call());
  EXPECT_TRUE(plain.Call());
  RandomDelayCaller r;
  r.SetTime(5, 3);  // the maximum first
  EXPECT_FLOAT_EQ(r.TimeDelayMin(), 3);
  EXPECT_FLOAT_EQ(r.TimeDelayMax(), 5);
  for (int i = 0; i < 50; ++i) {
    // No frame runs inside the loop, so the time left is the whole delay just drawn. The small
    // margins absorb float error from subtracting clock times.
    r.ResetNextTime();
    EXPECT_GE(r.GetTimeLeft(), 3 - 1e-4f);
    EXPECT_LE(r.GetTimeLeft(), 5 + 1e-4f);
  }
}

TEST(WeightRandomerTest, ChoosesByWeightAndFallsBackToUniform) {
  engine::World w(11);
  WeightRandomer<int> even;
  even.AddItem(1, 1);
  even.AddItem(2, 1);
  WeightRandomer<int> biased;
  // An item's chance is its weight over the sum: 3 / (3 + 1 + 0) = 0.75 for item 1, and none at
  // all for item 3.
  biased.AddItem(1, 3);
  biased.AddItem(2, 1);
  biased.AddItem(3, 0);
  // Weights that sum to zero give no shares to choose by, so the picker treats the items as
  // equally likely and both turn up.
  WeightRandomer<int> zero;
  zero.AddItem(1, 0);
  zero.AddItem(2, 0);
  int evenOnes = 0, biasedOnes = 0, biasedThrees = 0;
  std::set<int> zeroSeen;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    evenOnes += even.GetRandomItem() == 1;
    const int b = biased.GetRandomItem();
    biasedOnes += b == 1;
    biasedThrees += b == 3;
    zeroSeen.insert(zero.GetRandomItem());
  }
  // Over 4000 draws the standard deviation of a share is at most 0.008, so 0.04 is about five of
  // them.
  EXPECT_NEAR(evenOnes / double(n), 0.5, 0.04);
  EXPECT_NEAR(biasedOnes / double(n), 0.75, 0.04);
  EXPECT_EQ(biasedThrees, 0);
  EXPECT_EQ(zeroSeen, (std::set<int>{1, 2}));
  // With no items the picker returns the type's default value, 0 for an int.
  EXPECT_EQ(WeightRandomer<int>().GetRandomItem(), 0);
}

TEST(TransformExtensionTest, SortModesPlaceARow) {
  engine::World w;
  engine::Transform* p = w.CreateGameObject("P")->transform();
  for (int i = 0; i < 3; ++i) w.CreateGameObject("C", p);
  // With three children and a spacing of 2 the row is 4 long: First starts it at 0, Middle starts
  // it at -4 / 2 = -2, and Last starts it at -4 so that it ends at 0.
  const std::vector<std::pair<SortAnchor, std::vector<float>>> cases = {
      {SortAnchor::First, {0, 2, 4}}, {SortAnchor::Middle, {-2, 0, 2}}, {SortAnchor::Last, {-4, -2, 0}}};
  for (const auto& [mode, expected] : cases) {
    // The same children are placed again for each mode, so positions must be set outright, not
    // added to the previous ones.
    TransformExtension::SortChildByX(p, mode, 2);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p->GetChild(i)->LocalPosition().x, expected[i]);
  }
}

TEST(TransformExtensionTest, SearchesAreBreadthFirstOrDepthFirstAsNamed) {
  engine::World w;
  engine::Transform* root = w.CreateGameObject("Target")->transform();  // the root itself never matches
  engine::Transform* a = w.CreateGameObject("A", root)->transform();
  // Created first but one level further down than shallow, so the two search orders give different
  // answers: breadth-first meets shallow first, depth-first meets deep.
  engine::GameObject* deep = w.CreateGameObject("Target", a);
  engine::GameObject* shallow = w.CreateGameObject("Target", root);
  deep->SetTag("T");
  shallow->SetTag("T");
  EXPECT_EQ(TransformExtension::FindObjectByName(root, "Target"), shallow->transform());
  EXPECT_EQ(TransformExtension::FindObjectByNameContain(root, "arg"), shallow->transform());
  EXPECT_EQ(TransformExtension::FindObjectWithTag(root, "T"), shallow->transform());
  const auto all = TransformExtension::FindTransformsWithTag(root, "T");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], deep->transform());  // depth-first: A's subtree comes first
  EXPECT_EQ(TransformExtension::FindObjectsWithTag(root, "T"), (std::vector<engine::GameObject*>{deep, shallow}));
  EXPECT_TRUE(TransformExtension::FindObjectsWithTag(root, "Nobody").empty());
  EXPECT_EQ(TransformExtension::FindObjectByName(root, "Nobody"), nullptr);
  // Unlike the searches, this does not descend: deep is left out, and a leaf gives an empty queue.
  const std::deque<engine::Transform*> queue = TransformExtension::ChildsQueue(root);
  EXPECT_EQ(std::vector<engine::Transform*>(queue.begin(), queue.end()), TransformExtension::ChildsList(root));
  EXPECT_EQ(queue.front(), a) << "the direct children, in order";
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_TRUE(TransformExtension::ChildsQueue(deep->transform()).empty());
}

TEST(ListExtensionTest, MixEmptiesItsSourceAndRandomItemsLeavesItsAlone) {
  engine::World w(5);
  std::vector<int> list{1, 2, 3};
  // Asking for more than the list holds is allowed. Comparing sets ignores the random order.
  const auto picked = ListExtension::RandomItems(list, 10);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(std::set<int>(picked.begin(), picked.end()), (std::set<int>{1, 2, 3}));
  // Mix moves the items out of its argument, so a caller that still needs the list must copy it
  // first.
  const auto mixed = ListExtension::Mix(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(std::set<int>(mixed.begin(), mixed.end()), (std::set<int>{1, 2, 3}));
  // Pointer elements, so that an empty list has null to answer with.
  std::vector<int*> none;
  EXPECT_EQ(ListExtension::RandomElement(none), nullptr);
  EXPECT_EQ(ListExtension::PopFirstElement(none), nullptr);
  std::vector<int> two{7, 8};
  EXPECT_EQ(ListExtension::PopLastElement(two), 8);
  // One element remains after the pop, so the last index is 0.
  EXPECT_EQ(ListExtension::LastIndex(two), 0);
  std::deque<int> q{1}, add{2, 3};
  QueueExtension::AddRange(q, add);
  EXPECT_EQ(q, (std::deque<int>{1, 2, 3}));
  EXPECT_TRUE(add.empty());
}

class Spot : public engine::Component {};

TEST(ComponentExtensionTest, NearestTiesKeepTheFirstAndIdsMatch) {
  engine::World w;
  auto make = [&](Vector3 p) {
    auto* s = w.CreateGameObject("S")->AddComponent<Spot>();
    s->transform()->SetPosition(p);
    return s;
  };
  // a and b are both at distance 1 from the origin, so only their order in the list decides which
  // is nearest.
  Spot* a = make({1, 0, 0});
  Spot* b = make({-1, 0, 0});
  Spot* c = make({5, 0, 0});
  std::vector<Spot*> list{a, b, c};
  EXPECT_EQ(ComponentExtension::GetNearest(list, Vector3{0}), a);
  EXPECT_EQ(ComponentExtension::GetFurthest(list, Vector3{0}), c);
  EXPECT_EQ(ComponentExtension::GetNearest(std::vector<Spot*>{}, Vector3{0}), nullptr);
  ComponentExtension::AddUniqueComponent(list, a);
  EXPECT_EQ(list.size(), 3u);
  // The first pop returns the component and removes it; the second no longer finds it and returns
  // null.
  EXPECT_EQ(ComponentExtension::PopComponent(list, b), b);
  EXPECT_EQ(ComponentExtension::PopComponent(list, b), nullptr);
  ComponentExtension::RemoveComponent(list, a);
  EXPECT_EQ(list, (std::vector<Spot*>{c}));
}

TEST(Vector3ExtensionTest, RoundProjectionAndCone) {
  // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths go to 12, where rounding half
  // up would give 0.13.
  const Vector3 r = Vector3Extension::Round({0.125f, 2.5f, -1.35f}, 2);
  EXPECT_FLOAT_EQ(r.x, 0.12f);  // tie goes to even
  EXPECT_FLOAT_EQ(r.y, 2.5f);
  const Vector3 p = Vector3Extension::GetProjectionPoint({3, 4, 0}, {1, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 0);
  // A zero direction defines no line to project onto, so the line's origin comes back.
  EXPECT_EQ(Vector3Extension::GetProjectionPoint({3, 4, 0}, {0, 0, 0}, {9, 9, 9}), Vector3(9, 9, 9));
  // The two edges come first, at -90 and +90 degrees from forward, followed by the two steps at 0
  // and +90: two more entries than the count asked for.
  const auto cone = Vector3Extension::GetConeDirections({0, 0, 1}, 90, 2);
  ASSERT_EQ(cone.size(), 4u);
  EXPECT_NEAR(cone[0].x, -1, 1e-5);
  EXPECT_NEAR(cone[1].x, 1, 1e-5);
  EXPECT_NEAR(cone[2].z, 1, 1e-5);  // 2*90/2*1 - 90 = 0
  EXPECT_NEAR(cone[3].x, 1, 1e-5);  // the last repeats +angle
}

TEST(StringExtensionTest, PaddingAndLogColour) {
  EXPECT_EQ(StringExtension::FillBefore("7", "0", 2), "07");
  EXPECT_EQ(StringExtension::FillBefore("12", "0", 2), "12");
  EXPECT_EQ(StringExtension::FillAfter("a", "-", 3), "a--");
  EXPECT_EQ(StringExtension::Loop("ab", 0), "");
  // Must exist before the call to Log, since it records what is logged during its lifetime.
  engine::LogCapture log;
  KeloLogger::Log("hello", engine::Color(1, 0.5f, 0));
  // Channels become two hex digits each: 0.5 * 255 = 127.5 rounds up to 128, which is 80.
  EXPECT_TRUE(log.Contains("<color=#ff8000>hello</color>"));
}

}  // namespace
