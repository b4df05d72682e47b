// The fly-in bar: icons spring out of a point and fly into the destination, one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GuiStage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/input/Input.h"
#include "foundation/animation/GetPointBar.h"
#include "foundation/animation/TestPool.h"
#include "foundation/common/PoolObjects.h"

namespace guitest {
namespace {

using KeloExtension::PoolObjects;
using KeloExtension::Animation::GetPointBar;
using KeloExtension::Animation::JumpIcon;

// Where the icons spring from, compared directly with their world positions.
const Vector3 kStart{100, 150, 0};
constexpr float kRange = 100;  // the bar's default jumpRange
constexpr float kPower = 50;   // and jumpPower

// Builds a canvas with a counter as the destination and a bar beside it, and records when the
// bar's callbacks run. Leaving out the pool lets a test take the path on which no icon can be
// made.
struct BarStage : GuiStage {
  PoolObjects* pool = nullptr;
  GetPointBar* bar = nullptr;
  Transform* destination = nullptr;
  std::vector<float> arrivals;  // real time of each arrival
  std::vector<float> finishes;

  explicit BarStage(bool withPool = true) {
    if (withPool) pool = world->CreateGameObject("Pool")->AddComponent<PoolObjects>();
    GameObject* canvas = world->CreateGameObject("HUD");
    canvas->AddComponent<Canvas>();
    GameObject* counter = world->CreateGameObject("CoinBar", canvas->transform());
    // Anchored to the canvas's lower left corner, so (400, 800) is counted from there.
    RectTransform::Ensure(*counter).SetAnchors({0, 0}, {0, 0});
    counter->GetComponent<RectTransform>()->SetAnchoredPosition({400, 800});
    destination = counter->transform();
    GameObject* widget = world->CreateGameObject("GetMoney", canvas->transform());
    RectTransform::Ensure(*widget);
    bar = widget->AddComponent<GetPointBar>();
    bar->destination = destination;
    bar->icon = AssetRef<Sprite>(Resources::Load<Sprite>("Sprites/coin"));
  }
  // Both callbacks note unscaled time, so the recorded times stay meaningful when the time scale
  // is 0.
  void Get(int n) {
    bar->Get(
        n, kStart, [this] { arrivals.push_back(world->time.unscaledTime); },
        [this] { finishes.push_back(world->time.unscaledTime); });
  }
  // Counts the bar's children that carry a JumpIcon and are active; a parked icon is inactive and
  // so drops out.
  std::vector<JumpIcon*> Flying() const {
    std::vector<JumpIcon*> out;
    for (Transform* t : bar->transform()->Children())
      if (auto* i = t->gameObject()->GetComponent<JumpIcon>(); i && t->gameObject()->ActiveSelf()) out.push_back(i);
    return out;
  }
  float DestinationScale() const { return destination->LocalScale().x; }
};

// Icon k is due at 1.0 + 0.15 * k seconds, so three icons land at 1.0, 1.15 and 1.3. The run is
// repeated at time scale 0, where anything driven by scaled time would stand still and no icon
// would arrive.
TEST(GetPointBarTest, ThreeIconsArriveInTurnOnRealTimeAndGoBackToThePool) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(timeScale));
    BarStage s;
    s.world->time.timeScale = timeScale;
    s.Get(3);
    const std::vector<JumpIcon*> icons = s.Flying();
    ASSERT_EQ(icons.size(), 3u);
    for (JumpIcon* i : icons) {
      EXPECT_FALSE(i->IsInPool());
      EXPECT_EQ(i->iconImage->sprite(), s.bar->icon.Get());
      EXPECT_EQ(i->gameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(24, 24));
      EXPECT_EQ(i->transform()->Position(), kStart);
    }
    // A peak is stored when the next arrival begins, and the last one after the loop, so three
    // arrivals give three entries.
    std::vector<float> pulsePeaks;  // highest destination scale after each arrival
    float lastPeak = 0;
    size_t seenArrivals = 0;
    // 120 frames are two seconds, which leaves 0.7 s after the last landing for its pulse to end
    // and the icon to be parked.
    for (int frame = 1; frame <= 120; ++frame) {
      s.Frames(1);
      const float t = s.world->time.unscaledTime;
      if (frame == 18) {  // 0.3 s: every icon is still springing out around the start
        for (JumpIcon* i : icons) {
          const Vector3 p = i->transform()->Position();
          EXPECT_LE(std::abs(p.x - kStart.x), kRange);
          EXPECT_GE(p.y, kStart.y - kRange);
          EXPECT_LE(p.y, kStart.y + kRange + kPower);
        }
      }
      // At 0.75 s, before the first landing, the destination jumps by 100 pixels on both axes.
      // Icons that had fixed their end point at the start would miss it by about 141 pixels.
      if (frame == 45) s.destination->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({300, 700});
      if (s.arrivals.size() > seenArrivals) {
        if (seenArrivals > 0) pulsePeaks.push_back(lastPeak);
        seenArrivals = s.arrivals.size();
        lastPeak = 0;
      }
      // Just before an icon lands it is nearly on the destination, wherever that has gone.
      for (size_t k = s.arrivals.size(); k < icons.size(); ++k) {
        const float due = 1.0f + 0.15f * static_cast<float>(k);
        // The half-step window picks the one frame that comes just before icon k is due. Landed
        // icons are skipped because k starts at the number of arrivals.
        if (std::abs(t + kStep - due) < kStep / 2) {
          EXPECT_LT(glm::distance(icons[k]->transform()->Position(), s.destination->Position()), 5.0f) << "icon " << k;
        }
      }
      // The window is as long as the gap between two arrivals, so a peak belongs to one landing.
      if (seenArrivals > 0 && t <= s.arrivals.back() + 0.15f) lastPeak = std::max(lastPeak, s.DestinationScale());
    }
    pulsePeaks.push_back(lastPeak);
    ASSERT_EQ(s.arrivals.size(), 3u);
    const float due[] = {1.0f, 1.15f, 1.3f};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(s.arrivals[k], due[k], kStep / 2) << "arrival " << k;
      EXPECT_GT(pulsePeaks[k], 1.25f) << "the destination pulses again at arrival " << k;
    }
    ASSERT_EQ(s.finishes.size(), 1u);
    // The finish belongs to the last landing itself, in the same frame and not after the pulse.
    EXPECT_FLOAT_EQ(s.finishes[0], s.arrivals.back());
    EXPECT_FLOAT_EQ(s.DestinationScale(), 1.0f);
    for (JumpIcon* i : icons) {
      EXPECT_TRUE(i->IsInPool());
      EXPECT_FALSE(i->gameObject()->ActiveSelf());
    }
    // The next fly-in takes the same icons out of the pool.
    const size_t objects = s.world->ObjectCount();
    s.Get(3);
    const std::vector<JumpIcon*> again = s.Flying();
    // Compared as sets because the pool may hand the icons out in another order.
    EXPECT_EQ(std::set<JumpIcon*>(again.begin(), again.end()), std::set<JumpIcon*>(icons.begin(), icons.end()));
    EXPECT_EQ(s.world->ObjectCount(), objects);
  }
}

// Zero and negative counts take the same path: the finish runs inside the call, before any frame,
// and no object is created. The two seconds afterwards would reveal a late arrival or a second
// finish.
TEST(GetPointBarTest, NoIconsMeansOnlyTheFinish) {
  for (int n : {0, -2}) {
    SCOPED_TRACE(n);
    BarStage s;
    const size_t objects = s.world->ObjectCount();
    s.Get(n);
    EXPECT_EQ(s.finishes.size(), 1u);
    EXPECT_TRUE(s.arrivals.empty());
    EXPECT_EQ(s.world->ObjectCount(), objects);
    s.Seconds(2);
    EXPECT_EQ(s.finishes.size(), 1u);
    EXPECT_TRUE(s.arrivals.empty());
  }
}

// Game code may wait for these callbacks, so a bar that cannot show icons must still report each
// arrival and the finish. They are checked right after Get, with no frame run, so they have to
// happen within the call.
TEST(GetPointBarTest, WithoutIconsToShowTheCallbacksStillRun) {
  struct Case {
    const char* name;
    bool pool;
    const char* root;  // where the icon template is looked for
    const char* line;
  };
  // The cases keep raw pointers into these two strings, which therefore have to outlive the loop.
  const std::string fixtures = FixtureRoot();
  const std::string empty = std::string(AQUARIUM_TEST_FIXTURES) + "/gui/Sprites";
  for (const Case& c : {Case{"no pool", false, fixtures.c_str(), "no PoolObjects"},
                        Case{"no icon template", true, empty.c_str(), "no icon template"}}) {
    SCOPED_TRACE(c.name);
    BarStage s(c.pool);
    // The root changes after the stage is built, so the coin sprite is loaded from the usual place
    // and only later lookups use this folder.
    s.world->GetService<Resources>()->SetRoot(c.root);
    s.bar->iconTemplate = nullptr;  // as if it had found none when it woke
    s.Get(3);
    EXPECT_EQ(s.arrivals.size(), 3u);
    EXPECT_EQ(s.finishes.size(), 1u);
    EXPECT_TRUE(s.Flying().empty());
    EXPECT_EQ(s.log.Count(c.line), 1u) << s.log.Joined();
  }
}

// E spawns one effect per press and G starts a fly-in of three icons; neither key may set off the
// other.
TEST(GetPointBarTest, TheTestPoolSpawnsItsEffectOnEAndFliesThreeIconsOnG) {
  BarStage s;
  // The effect's template lives under the template root. The count of 0 before the first key
  // confirms that it is not mistaken for a spawned effect.
  GameObject* effectTemplate = s.world->CreateGameObject("Sparkle", s.world->TemplateRoot());
  auto* effect = effectTemplate->AddComponent<KeloExtension::RecylableObject>();
  Transform* start = s.world->CreateGameObject("Start")->transform();
  start->SetPosition(kStart);
  auto* aid = s.world->CreateGameObject("Test Pool")->AddComponent<KeloExtension::Animation::TestPool>();
  aid->effect = effect;
  aid->pointBar = s.bar;
  aid->pointStart = start;
  // Press and release each get a frame of their own, so that the second E later in the test is a
  // new press and not a key still held.
  const auto press = [&](KeyCode key) {
    Input::Of(*s.world).QueueKey(key, true);
    s.Frames(1);
    Input::Of(*s.world).QueueKey(key, false);
    s.Frames(1);
  };
  // Counts effects in use. The name is matched by its beginning, which leaves room for a suffix on
  // spawned copies.
  const auto sparkles = [&] {
    int n = 0;
    for (auto* r : s.world->FindObjectsOfType<KeloExtension::RecylableObject>())
      n += r->gameObject()->name().starts_with("Sparkle") && !r->IsInPool();
    return n;
  };
  s.Frames(5);
  EXPECT_EQ(sparkles(), 0);
  EXPECT_TRUE(s.Flying().empty()) << "nothing without a key";
  press(KeyCode::E);
  EXPECT_EQ(sparkles(), 1);
  EXPECT_TRUE(s.Flying().empty());
  press(KeyCode::G);
  EXPECT_EQ(sparkles(), 1);
  const std::vector<JumpIcon*> icons = s.Flying();
  ASSERT_EQ(icons.size(), 3u);
  // Well beyond the 1.3 s that three icons need to land.
  s.Seconds(3);
  EXPECT_TRUE(s.Flying().empty()) << "all three arrived";
  press(KeyCode::E);
  EXPECT_EQ(sparkles(), 2) << "one more effect at every press";
}

}  // namespace
}  // namespace guitest
