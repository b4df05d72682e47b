// Auto-recycling: each spawn starts its own timer, and leaving the scene ends it.
#include <functional>
#include <map>
#include <string>

#include "PoolFixture.h"

namespace pooltest {
namespace {

struct Step {
  int frame;  // acts after this frame; 0 is before the first
  std::function<void(PoolObjects&, PoolTestCoin*& obj, PoolTestCoin* tmpl)> act;
};

struct AutoCase {
  const char* name;
  std::vector<Step> script;
  std::vector<float> recycledAt;  // game times of every Recyle, by hand or by timer
};

const auto kSpawn = [](PoolObjects& p, PoolTestCoin*& obj, PoolTestCoin* tmpl) {
  PoolTestCoin* got = p.Spawn(tmpl);
  if (obj) {
    EXPECT_EQ(got, obj);  // always the same object here
  }
  obj = got;
};
const auto kRecycle = [](PoolObjects&, PoolTestCoin*& obj, PoolTestCoin*) { obj->Recyle(); };
const auto kDeactivate = [](PoolObjects&, PoolTestCoin*& obj, PoolTestCoin*) { obj->gameObject()->SetActive(false); };
const auto kActivate = [](PoolObjects&, PoolTestCoin*& obj, PoolTestCoin*) { obj->gameObject()->SetActive(true); };

class AutoRecyleTest : public PoolFixture {};

const AutoCase kCases[] = {
    {"spawned at 0: parked at 2", {{0, kSpawn}}, {2.0f}},
    {"recycled at 1 and spawned at 1.5: parked at 3.5, not 2", {{0, kSpawn}, {60, kRecycle}, {90, kSpawn}}, {1.0f, 3.5f}},
    {"spawned at 0.5 and 3: parked at 2.5 and 5", {{30, kSpawn}, {180, kSpawn}}, {2.5f, 5.0f}},
    {"deactivated at 1: the timer is gone for good", {{0, kSpawn}, {60, kDeactivate}, {90, kActivate}}, {}},
};

TEST_F(AutoRecyleTest, AutoRecyleParksTimeAutoRecyleAfterEachSpawn) {
  for (const AutoCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolTestCoin* tmpl = MakeTemplate(c.name);
    tmpl->isAutoRecyle = true;
    tmpl->timeAutoRecyle = 2;
    PoolTestCoin* obj = nullptr;
    std::multimap<int, const Step*> byFrame;
    for (const Step& s : c.script) byFrame.emplace(s.frame, &s);
    const float start = world.time.time;
    for (int frame = 0; frame <= 6 * 60; ++frame) {
      if (frame > 0) Frames(1);
      auto [from, to] = byFrame.equal_range(frame);
      for (auto it = from; it != to; ++it) it->second->act(*pool, obj, tmpl);
    }
    ASSERT_NE(obj, nullptr);
    ASSERT_EQ(obj->recycledAt.size(), c.recycledAt.size());
    for (size_t i = 0; i < c.recycledAt.size(); ++i)
      EXPECT_NEAR(obj->recycledAt[i] - start, c.recycledAt[i], 1.5f * kStep) << "recycle " << i;
  }
}

TEST_F(AutoRecyleTest, AutoRecyleFollowsGameTime) {
  PoolTestCoin* tmpl = MakeTemplate("Coin");
  tmpl->isAutoRecyle = true;
  tmpl->timeAutoRecyle = 1;
  world.time.timeScale = 0.5f;
  PoolTestCoin* obj = pool->Spawn(tmpl);
  Frames(110);  // almost 2 s of real time, not yet 1 s of game time
  EXPECT_TRUE(Spawned(obj));
  Frames(12);
  EXPECT_TRUE(Parked(obj));
}

}  // namespace
}  // namespace pooltest
