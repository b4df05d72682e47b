// The real game booted headless at the fixed step: the order and timing of the boot, the map
// hand-off and the repair after a won mini game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/gui/GUIController.h"
#include "foundation/gui/TransitionGUI.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/flow/ITankRepairer.h"
#include "game/flow/LoadingGUIR.h"
#include "services/ads/AdManager.h"
#include "services/consent/AdConsentSetting.h"
#include "tests/support/AnsweredConsent.h"

namespace {

constexpr float kStep = app::Game::kHeadlessStep;

// An ad manager that stays uninitialised until the test lets it go.
class HeldAdManager : public AdManager {
 protected:
  void SetUp() override {}
};

// Stands in for a scene's tank manager and counts the repairs it receives.
class CountingRepairer : public engine::Component, public ITankRepairer {
 public:
  void Repair(int pipeLevel) override { levels.push_back(pipeLevel); }
  std::vector<int> levels;
};

struct SceneEntry {
  std::string name;
  float time;
};

class BootFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/flow-boot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_TRUE(testsupport::AnswerConsent(dir));
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    game.emplace(o);
    ASSERT_TRUE(game->Init());
    auto* scenes = game->world().GetService<engine::SceneManager>();
    ASSERT_NE(scenes, nullptr);
    ASSERT_EQ(scenes->GetActiveScene().name, "Boot");
    sub = scenes->OnSceneLoaded.Listen([this](const engine::Scene& s) { loads.push_back({s.name, Now()}); });
  }
  void TearDown() override {
    sub = {};
    game.reset();
    std::filesystem::remove_all(dir);
  }
  float Now() { return game->world().time.time; }
  void Step() { game->Step(kStep); }
  // Steps until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) Step();
    return done();
  }
  std::optional<float> LoadTime(const std::string& name) const {
    for (const auto& e : loads)
      if (e.name == name) return e.time;
    return std::nullopt;
  }
  static KeloExtension::GUI::BaseGUI* Screen(const std::string& name) {
    auto* gui = KeloExtension::GUI::GUIController::Ins();
    if (!gui) return nullptr;
    auto it = gui->instantiatedGUIs.find(name);
    return it == gui->instantiatedGUIs.end() ? nullptr : it->second.Get();
  }
  static bool Shown(KeloExtension::GUI::BaseGUI* s) { return s && s->gameObject()->ActiveInHierarchy(); }

  std::string dir;
  std::optional<app::Game> game;
  engine::Subscription sub;
  std::vector<SceneEntry> loads;
};

TEST_F(BootFlow, BootGoesThroughWorldToTheStoredMapWithItsCovers) {
  LoadingGUIR* overlay = LoadingGUIR::Ins();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->loadingImage.Get(), nullptr);
  const float minLoad = overlay->minLoadTime;
  // A tween of nobody's scene, running when the map load begins.
  bool completed = false;
  engine::Tween running = engine::Tweens::Value(0.0f, 1.0f, 100.0f, [](float) {}).OnComplete([&] { completed = true; });

  float lastFill = 0, overlayOff = -1, coverOn = -1, coverOff = -1;
  bool fillWentBack = false, overlayOffEarly = false;
  while (Now() < 8.0f) {
    Step();
    const float fill = overlay->loadingImage->fillAmount();
    if (fill + 1e-6f < lastFill) fillWentBack = true;
    lastFill = fill;
    const bool overlayShown = overlay->gameObject()->ActiveSelf();
    if (!overlayShown && overlayOff < 0) overlayOff = Now();
    if (!overlayShown && !overlay->IsLoaded()) overlayOffEarly = true;
    const bool cover = Shown(Screen(GuiNameR::Loading));
    if (cover && coverOn < 0) coverOn = Now();
    if (!cover && coverOn >= 0 && coverOff < 0) coverOff = Now();
  }

  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].name, "World");
  EXPECT_EQ(loads[1].name, "Map 0");
  const float world = loads[0].time, map = loads[1].time;
  EXPECT_GE(world, minLoad);  // the catalogs load quickly; the bar's time still passes
  EXPECT_FALSE(fillWentBack);
  EXPECT_FLOAT_EQ(lastFill, 1.0f);
  // The overlay fades only once "World" has settled for 1 s, and the map's tween kill, which
  // came before, does not cut that fade short.
  EXPECT_FALSE(overlayOffEarly);
  EXPECT_GE(overlayOff, world + LoadingGUIR::SettleTime + LoadingGUIR::FadeTime - kStep);
  EXPECT_LE(overlayOff, world + LoadingGUIR::SettleTime + LoadingGUIR::FadeTime + 4 * kStep);
  // The map load killed the running tween without completing it.
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(completed);
  // "LoadingGUI" covers the map load and 1.5 s after it.
  EXPECT_GE(coverOn, world);
  EXPECT_LE(coverOn, map);
  EXPECT_GE(coverOff, map + GameManagerR::MapSettleTime - kStep);
  EXPECT_LE(coverOff, map + GameManagerR::MapSettleTime + 4 * kStep);

  game->Shutdown();
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(dir));
  ASSERT_TRUE(store.HasKey(SaveStoreKeysR::CURRENT_MAP));
  EXPECT_EQ(store.GetInt(SaveStoreKeysR::CURRENT_MAP, -1), 0);
}

TEST_F(BootFlow, TheBarWaitsForTheAdManager) {
  LoadingGUIR* overlay = LoadingGUIR::Ins();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->loadingImage.Get(), nullptr);
  AdManager* real = AdManager::Ins();
  ASSERT_NE(real, nullptr);
  auto* held = static_cast<AdManager*>(real->gameObject()->AddComponent<HeldAdManager>());
  ASSERT_EQ(AdManager::Ins(), held);
  game->world().DestroyImmediate(real);
  AdConsentSetting::SetShowGDPR(false);  // a first launch: the consent popup holds the ads back
  ASSERT_FALSE(held->IsInited());

  const float holdFor = 5.0f;
  while (Now() < holdFor) {
    Step();
    ASSERT_EQ(overlay->loadingImage->fillAmount(), 0.0f) << "at " << Now();
    ASSERT_TRUE(overlay->gameObject()->ActiveSelf());
  }
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(game->world().GetService<engine::SceneManager>()->GetActiveScene().name, "Boot");

  held->Init();
  const float ready = Now();
  ASSERT_TRUE(StepUntil([&] { return LoadTime("World").has_value(); }, 6.0f));
  EXPECT_GE(*LoadTime("World"), ready + overlay->minLoadTime);
}

// The curtain lives on the boot scene's persistent root: it closes over the loading screen as the
// map comes in, and over the map before the trip to the mini game, and opens on the other side.
TEST_F(BootFlow, TheCurtainCoversTheMapsArrivalAndTheTripToTheMiniGame) {
  using KeloExtension::GUI::TransitionGUI;
  TransitionGUI* curtain = TransitionGUI::Ins();
  ASSERT_NE(curtain, nullptr);
  ASSERT_NE(curtain->curtain.Get(), nullptr);
  auto* scenes = game->world().GetService<engine::SceneManager>();
  auto alpha = [&] { return curtain->curtain->gameObject()->ActiveInHierarchy() ? curtain->curtain->GetAlpha() : 0.0f; };

  // Into the map: the loading screen goes while the curtain is closed.
  float alphaAtCoverOff = -1;
  bool coverSeen = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const bool cover = Shown(Screen(GuiNameR::Loading));
        coverSeen |= cover;
        if (coverSeen && !cover && alphaAtCoverOff < 0) alphaAtCoverOff = alpha();
        return alphaAtCoverOff >= 0;
      },
      10.0f));
  EXPECT_GT(alphaAtCoverOff, 0.95f);
  ASSERT_TRUE(StepUntil([&] { return !curtain->IsShowing(); }, 2.0f));
  EXPECT_EQ(alpha(), 0.0f);

  // To the mini game: the map is covered before it goes, and the curtain outlives it.
  GameManagerR::Ins()->StartRepairTank(3);
  EXPECT_TRUE(curtain->IsShowing());
  float alphaWhenMapWent = -1;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (alphaWhenMapWent < 0 && scenes->GetActiveScene().name != "Map 0") alphaWhenMapWent = alpha();
        return LoadTime(SceneNamesR::PipeMiniGame).has_value();
      },
      6.0f));
  EXPECT_GT(alphaWhenMapWent, 0.95f) << "no cut from the map to the overlay";
  EXPECT_EQ(TransitionGUI::Ins(), curtain) << "the same curtain across the scene change";
  ASSERT_TRUE(StepUntil([&] { return !curtain->IsShowing(); }, 2.0f));
  EXPECT_FALSE(curtain->curtain->gameObject()->ActiveSelf());
  EXPECT_FALSE(curtain->curtain->raycastTarget()) << "taps reach the mini game";
}

struct RepairCase {
  const char* name;
  bool won;      // the win screen's way back passes the repair as the finish
  bool early;    // the repair is asked for while "World" is still the scene
  int expected;  // repairs the map's tank manager receives
};
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class RepairHandOff : public BootFlow, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairHandOff, ReachesTheMapOnceItIsInPlace) {
  const RepairCase& c = GetParam();
  ASSERT_TRUE(StepUntil([&] { return LoadTime("Map 0").has_value(); }, 6.0f));
  GameManagerR* gm = GameManagerR::Ins();
  ASSERT_NE(gm, nullptr);
  gm->PipeLevel = 7;

  // Every scene gets a tank manager as it comes in; only the map's may be repaired.
  std::vector<engine::Ref<CountingRepairer>> repairers;
  std::vector<std::string> sceneOf;
  auto* scenes = game->world().GetService<engine::SceneManager>();
  engine::Subscription addRepairer = scenes->OnSceneLoaded.Listen([&](const engine::Scene& s) {
    // The counting stand-in takes the place of the map's own tank manager.
    for (ITankRepairer* own : game->world().FindObjectsOfType<ITankRepairer>(true))
      if (auto* c = dynamic_cast<engine::Component*>(own)) game->world().DestroyImmediate(c);
    repairers.push_back(game->world().CreateGameObject("Tank Manager")->AddComponent<CountingRepairer>());
    sceneOf.push_back(s.name);
    if (c.early && s.name == "World") gm->RepairTank();
  });
  loads.clear();
  LoadingGUIR::Ins()->LoadScene(SceneNamesR::World, c.won ? std::function<void()>([gm] { gm->RepairTank(); })
                                                          : std::function<void()>());
  ASSERT_TRUE(StepUntil([&] { return LoadTime("Map 0").has_value(); }, 6.0f));
  for (int i = 0; i < static_cast<int>(4.0f / kStep); ++i) Step();

  ASSERT_EQ(sceneOf, (std::vector<std::string>{"World", "Map 0"}));
  ASSERT_TRUE(repairers[1]);
  EXPECT_TRUE(repairers[0] == nullptr) << "the World scene's objects are gone";
  EXPECT_EQ(static_cast<int>(repairers[1]->levels.size()), c.expected);
  for (int level : repairers[1]->levels) EXPECT_EQ(level, 7);
  EXPECT_FALSE(gm->RepairPending());
  // The map load's tween kill does not keep the overlay from hiding after the trip.
  EXPECT_FALSE(LoadingGUIR::Ins()->gameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Flow, RepairHandOff,
                         ::testing::Values(RepairCase{"LostNoRepair", false, false, 0},
                                           RepairCase{"WonRepairsOnce", true, false, 1},
                                           RepairCase{"AskedBeforeTheMapWaitsForIt", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

ENGINE_COMPONENT(HeldAdManager);
ENGINE_COMPONENT(CountingRepairer);
