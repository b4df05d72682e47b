// What a player sees of the first map, booted headless at phone portrait and desktop sizes: the
// first buy zone and its price are on screen at the start, price bubbles centre what they show,
// no world counter or bubble lies under the play screen's bars, and the test zones are not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/follow/FollowerKeepOut.h"
#include "foundation/follow/TransformFollowerUI.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/FishTankR.h"
#include "game/player/PlayerConst.h"
#include "game/player/ZoneLogR.h"
#include "game/screens/RequirementFPR.h"
#include "game/screens/RequirementItemR.h"
#include "game/screens/RequirementUIR.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/MapBoot.h"

namespace {

using KeloExtension::UI::FollowerKeepOut;
using KeloExtension::UI::TransformFollowerUI;

struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// A temporary profile and one start of the game on it at one screen size.
struct Start {
  explicit Start(Size size) : size(size) {
    char tmpl[] = "/tmp/screen-framing-XXXXXX";
    if (mkdtemp(tmpl)) dir = tmpl;
  }
  ~Start() {
    game.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  // Stores these features as bought and the player at `at` before the start.
  bool Seed(const std::vector<std::string>& bought, engine::Vector3 at) {
    engine::PrefsStore store;
    if (!store.Open(dir)) return false;
    for (const std::string& id : bought) store.SetInt(LockedFeatureR::IS_UNLOCK_KEY + id, 1);
    store.SetFloat(PlayerConst::PLAYER_LAST_POSITION_KEY + "_x", at.x);
    store.SetFloat(PlayerConst::PLAYER_LAST_POSITION_KEY + "_y", at.y);
    store.SetFloat(PlayerConst::PLAYER_LAST_POSITION_KEY + "_z", at.z);
    const bool saved = store.Save();
    store.Close();
    return saved;
  }
  // Boots into the map and lets the camera settle on the player.
  bool Boot() {
    if (!testsupport::AnswerConsent(dir)) return false;
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    o.width = size.width;
    o.height = size.height;
    return testsupport::BootIntoMap(game, o, 3 * 60);
  }
  engine::World& world() { return game->world(); }

  Size size;
  std::string dir;
  std::optional<app::Game> game;
  engine::LogCapture quiet;
};

bool Inside(const engine::Rect& r, const Size& s) {
  return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= s.width && r.yMax() <= s.height;
}
std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

class ScreenFraming : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenFraming, TheFirstBuyZoneAndItsPriceAreOnScreenAtTheStart) {
  Start run(GetParam());
  ASSERT_FALSE(run.dir.empty());
  ASSERT_TRUE(run.Boot());
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  std::vector<BaseBuyZoneR*> shown;
  for (BaseBuyZoneR* z : run.world().FindObjectsOfType<BaseBuyZoneR>()) shown.push_back(z);
  ASSERT_FALSE(shown.empty()) << "no buy zone is shown at the start";
  for (BaseBuyZoneR* z : shown) {
    SCOPED_TRACE(z->gameObject()->name());
    const engine::Vector3 vp = cam->WorldToViewportPoint(z->transform()->Position());
    EXPECT_GT(vp.z, 0);
    EXPECT_GT(vp.x, 0);
    EXPECT_LT(vp.x, 1);
    EXPECT_GT(vp.y, 0);
    EXPECT_LT(vp.y, 1);
    auto* point = z->GetComponentInChildren<RequirementFPR>();
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point->Follower(), nullptr);
    const engine::Rect bubble = point->Follower()->Rect()->WorldRect();
    EXPECT_TRUE(Inside(bubble, GetParam())) << Describe(bubble);
  }
}

TEST_P(ScreenFraming, PriceBubblesCentreTheRowsTheyShow) {
  Start run(GetParam());
  ASSERT_TRUE(run.Boot());
  std::vector<RequirementUIR*> bubbles;
  for (RequirementUIR* b : run.world().FindObjectsOfType<RequirementUIR>()) bubbles.push_back(b);
  ASSERT_FALSE(bubbles.empty());
  for (RequirementUIR* b : bubbles) {
    const engine::Rect outer = b->Rect()->WorldRect();
    // What the rows draw: their icons and texts.
    bool any = false;
    engine::Rect content;
    for (RequirementItemR* row : {b->MoneyRequirement(), b->CollectionRequirement()}) {
      if (!row || !row->gameObject()->ActiveInHierarchy()) continue;
      for (engine::RectTransform* part : row->GetComponent<engine::RectTransform>()->ChildRects()) {
        if (!part) continue;
        const engine::Rect r = part->WorldRect();
        if (!any) content = r;
        const float x0 = std::min(content.xMin(), r.xMin()), y0 = std::min(content.yMin(), r.yMin());
        const float x1 = std::max(content.xMax(), r.xMax()), y1 = std::max(content.yMax(), r.yMax());
        content = {x0, y0, x1 - x0, y1 - y0};
        any = true;
      }
    }
    ASSERT_TRUE(any) << "a bubble with no row shown";
    SCOPED_TRACE("bubble " + Describe(outer) + ", content " + Describe(content));
    EXPECT_NEAR(content.Center().x, outer.Center().x, 1.5f);
    EXPECT_NEAR(content.Center().y, outer.Center().y, 1.5f);
    // And it is snug: no more than a margin of panel around what it shows.
    EXPECT_LT(outer.width - content.width, outer.width * 0.35f);
    EXPECT_LT(outer.height - content.height, outer.height * 0.5f);
  }
}

TEST_P(ScreenFraming, NoCounterOrBubbleLiesUnderThePlayScreensBars) {
  // A hall of bought tanks seen from where the counters rise highest on the screen: the player
  // at the buy zones' row, the tanks ahead with their counters over them.
  std::vector<std::string> tanks;
  {
    Start fresh(GetParam());
    ASSERT_TRUE(fresh.Boot());
    for (FishTankR* t : fresh.world().FindObjectsOfType<FishTankR>(true))
      if (!t->UniqueID().empty()) tanks.push_back(t->UniqueID());
  }
  ASSERT_GE(tanks.size(), 3u);
  for (engine::Vector3 at : {engine::Vector3{12, 0, -5}, engine::Vector3{6, 0, -7}}) {
    SCOPED_TRACE(testing::Message() << "player at " << at.x << ", " << at.z);
    Start run(GetParam());
    ASSERT_TRUE(run.Seed(tanks, at));
    ASSERT_TRUE(run.Boot());
    std::vector<const FollowerKeepOut*> bars;
    for (const FollowerKeepOut* k : FollowerKeepOut::All(run.world())) bars.push_back(k);
    ASSERT_GE(bars.size(), 3u) << "the play screen marks its bars";
    int onScreen = 0;
    for (TransformFollowerUI* f : run.world().FindObjectsOfType<TransformFollowerUI>()) {
      const engine::Rect r = f->Rect()->WorldRect();
      if (!r.Overlaps({0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)})) continue;
      ++onScreen;
      for (const FollowerKeepOut* k : bars)
        EXPECT_FALSE(r.Overlaps(k->ScreenRect()))
            << f->gameObject()->Path() << " " << Describe(r) << " under " << k->gameObject()->Path() << " "
            << Describe(k->ScreenRect());
    }
    EXPECT_GE(onScreen, 3) << "the tanks' counters are on screen";
  }
}

TEST_P(ScreenFraming, TheShippedMapHasNoTestZones) {
  Start run(GetParam());
  ASSERT_TRUE(run.Boot());
  EXPECT_TRUE(run.world().FindObjectsOfType<ZoneLogR>(true).empty());
  EXPECT_EQ(run.quiet.Count("Zone Test Zone"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFraming, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
