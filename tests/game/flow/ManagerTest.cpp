// The game manager's level-up hand-off and vibration, and the map manager's activity box, on a
// small world stepped at the fixed 1/60 step.
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/audio/KeloSettings.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/GameManagerR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/MarinerDataR.h"

namespace {

// Steps a small world by hand to check when level-up screens open, which vibration requests give a
// pulse, and which points lie in the activity box. Each test gets a new world with the game
// manager and the screen controller on one object. The level-up screen is replaced by one that
// records its openings in a static list, which the fixture clears before each test. Effects that
// depend on updates show only after a frame has been stepped.
constexpr float kStep = 1.0f / 60.0f;

// The fixture's "LevelUpGUI": records what it was opened with, and when.
class RecordingScreen : public KeloExtension::GUI::BaseGUI {
 public:
  struct Opening {
    double time;
    int level;
    MarinerDataR* record;
  };
  // Reads the parameters by position: the level first, the record second. The pointer form of
  // any_cast gives null on a wrong type instead of throwing, so a bad hand-off is recorded as
  // level -1 or a null record and fails in the test's own comparison.
  void Open(const KeloExtension::GUI::GuiParams* p) override {
    BaseGUI::Open(p);
    Opening o{world().time.time, -1, nullptr};
    if (p && p->size() == 2) {
      if (auto* l = std::any_cast<int>(&(*p)[0])) o.level = *l;
      if (auto* r = std::any_cast<MarinerDataR*>(&(*p)[1])) o.record = *r;
    }
    openings.push_back(o);
  }
  // Static because the test never holds the screen object itself. It outlives each world, so the
  // fixture has to clear it.
  static inline std::vector<Opening> openings;
};

class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    world.MakeCurrent();
    // Resources come from the tests' own folder and are in place before the screen controller is
    // added.
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_TEST_FIXTURES) + "/flow");
    world.Emplace<engine::PrefsStore>();  // memory only
    engine::RoutineSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::GameObject* services = world.CreateGameObject("Services");
    services->AddComponent<KeloExtension::GUI::GUIController>();
    gm = services->AddComponent<GameManagerR>();
    RecordingScreen::openings.clear();
  }
  void StepFor(float seconds) {
    // The added half rounds to the nearest whole frame. Without it a quotient such as 29.9999 for
    // 0.5 s would be cut to 29 frames.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Frame(kStep);
  }
  engine::World world{1};
  GameManagerR* gm = nullptr;
};

TEST_F(ManagerTest, TwoLevelUpsWithinTheDelayOpenTheScreenTwice) {
  MarinerDataR crab, eel;
  DataManagerR::SetLevel(4);
  int heard = 0;
  engine::Subscription s = DataManagerR::OnLevelUp.Listen([&] { ++heard; });
  // At quarter speed the 2.3 s between the first level-up and the last check are only 0.575 s of
  // game time, so a delay on game time would leave the screens unopened.
  world.time.timeScale = 0.25f;  // the screen's delay runs on real time

  StepFor(0.5f);
  gm->UpLevel(&crab);
  EXPECT_EQ(heard, 1);  // listeners hear at once, before the screen opens
  StepFor(0.5f);
  gm->UpLevel(&eel);
  EXPECT_EQ(DataManagerR::Level(), 6);
  // Now 1.1 s after the first level-up and 0.6 s after the second, in real time; neither screen
  // may be open yet.
  StepFor(0.6f);
  EXPECT_TRUE(RecordingScreen::openings.empty()) << "opened before its delay";
  // Now 1.8 s after the second level-up, so both delays have run out. The second request must not
  // have replaced the first.
  StepFor(1.2f);

  ASSERT_EQ(RecordingScreen::openings.size(), 2u);
  // The level was already 6 when this screen opened, so 5 shows that each request keeps the level
  // it was made with.
  EXPECT_EQ(RecordingScreen::openings[0].level, 5);
  EXPECT_EQ(RecordingScreen::openings[0].record, &crab);
  EXPECT_EQ(RecordingScreen::openings[1].level, 6);
  EXPECT_EQ(RecordingScreen::openings[1].record, &eel);
  EXPECT_EQ(heard, 2);
}

struct VibrateCase {
  const char* name;
  bool profileOn;       // the profile's flag
  bool settingsOn;      // the settings screen's switch
  std::vector<float> at;  // game times of the requests
  int pulses;
};
void PrintTo(const VibrateCase& c, std::ostream* os) { *os << c.name; }

class VibrateTest : public ManagerTest, public ::testing::WithParamInterface<VibrateCase> {};

TEST_P(VibrateTest, ThrottledAndSwitchable) {
  const VibrateCase& c = GetParam();
  gm->vibrateCaller.timeDelay = 0.15f;
  DataManagerR::SetCanVibrate(c.profileOn);
  KeloExtension::KeloSettings::SetCanVibrate(c.settingsOn);
  // The pulse counter runs on across tests, so only the difference counts.
  const int before = engine::Haptics::PulseCount();
  for (float t : c.at) {
    while (world.time.time + 1e-4f < t) world.Frame(kStep);
    gm->Vibrate();
  }
  EXPECT_EQ(engine::Haptics::PulseCount() - before, c.pulses);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, VibrateTest,
    ::testing::Values(VibrateCase{"BurstGivesOne", true, true, {0.5f, 0.52f, 0.55f, 0.6f, 0.63f}, 1},
                      VibrateCase{"SpacedGiveEach", true, true, {0.5f, 0.7f, 0.9f}, 3},
                      VibrateCase{"ProfileOff", false, true, {0.5f, 0.7f, 0.9f}, 0},
                      VibrateCase{"SettingsOff", true, false, {0.5f, 0.7f, 0.9f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  engine::Vector3 point;
  bool inRange;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeTest : public ManagerTest, public ::testing::WithParamInterface<RangeCase> {};

// Centred on the player at (10, 0, 20) with half-extents 5 (x) and 8 (z).
TEST_P(RangeTest, BoxAroundThePlayer) {
  const RangeCase& c = GetParam();
  engine::GameObject* p = world.CreateGameObject("Player");
  p->transform()->SetPosition({10, 0, 20});
  auto* am = world.CreateGameObject("Map Manager")->AddComponent<AquariumManagerR>();
  am->player = p->AddComponent<FisherManR>();
  am->xRange = 5;
  am->zRange = 8;
  // The box is worked out during a frame, so one has to pass after the player and the ranges are
  // set.
  world.Frame(kStep);
  EXPECT_EQ(am->IsInRange(c.point), c.inRange);
}

INSTANTIATE_TEST_SUITE_P(Flow, RangeTest,
                         ::testing::Values(RangeCase{"Centre", {10, 0, 20}, true},
                                           RangeCase{"EdgeOnXInclusive", {15, 0, 27}, true},
                                           RangeCase{"EdgeOnBothBelow", {5, 0, 12}, true},
                                           RangeCase{"HeightIgnored", {10, -500, 20}, true},
                                           RangeCase{"PastX", {15.01f, 0, 20}, false},
                                           RangeCase{"PastZ", {10, 0, 28.01f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ActivityBoxFollowsTheFocusAndFallsBackToThePlayer) {
  engine::GameObject* player = world.CreateGameObject("Player");
  player->transform()->SetPosition({0, 0, 0});
  engine::GameObject* ship = world.CreateGameObject("Ship");
  ship->transform()->SetPosition({100, 0, 100});
  auto* am = world.CreateGameObject("Map Manager")->AddComponent<AquariumManagerR>();
  am->player = player->AddComponent<FisherManR>();
  am->xRange = am->zRange = 10;
  // Each point lies within 10 of its own centre and far from the other: nearShip is 3 and 4 away
  // from the ship but 97 from the player on x.
  const engine::Vector3 nearPlayer{3, 0, 3}, nearShip{97, 0, 104};

  world.Frame(kStep);
  EXPECT_TRUE(am->IsInRange(nearPlayer));
  EXPECT_FALSE(am->IsInRange(nearShip));

  am->SetFocusingFisherMan(ship->AddComponent<FisherManR>());
  world.Frame(kStep);
  EXPECT_FALSE(am->IsInRange(nearPlayer));
  EXPECT_TRUE(am->IsInRange(nearShip));
  ship->transform()->SetPosition({200, 0, 0});  // refreshed every frame
  world.Frame(kStep);
  // The box now spans 190 to 210 on x, so the point at 97, inside a frame ago, is out.
  EXPECT_FALSE(am->IsInRange(nearShip));

  world.DestroyImmediate(ship);  // a focus that is gone falls back to the player
  world.Frame(kStep);
  EXPECT_EQ(am->FocusingFisherMan(), am->Player());
  EXPECT_TRUE(am->IsInRange(nearPlayer));
}

}  // namespace

ENGINE_COMPONENT(RecordingScreen);
