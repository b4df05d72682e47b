// The shipped play screen with its bag panels at phone and desktop sizes: the panels stay on
// screen, clear of the bars and buttons around them and of the lower screen where the joystick
// rests, and their numbers stay big enough to read, however many kinds the bags hold.
#include <algorithm>

#include "BagPanelFixture.h"
#include "game/profile/DataManagerR.h"

namespace bagtest {
namespace {

struct HudCase {
  int width, height;
  int kinds;  // in each bag
};

class HudLayoutTest : public BagPanelFixture, public ::testing::WithParamInterface<HudCase> {
 public:
  static Rect ScreenRect(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    EXPECT_NE(t, nullptr) << path;
    auto* r = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    return r ? r->WorldRect() : Rect{};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
};

TEST_P(HudLayoutTest, BagPanelsStayClearAndReadable) {
  const HudCase c = GetParam();
  world.screen.Resize(c.width, c.height);
  DataManagerR::SetLevel(99);  // every button of the screen shown
  MakePlayer();
  for (int i = 0; i < c.kinds; ++i) {
    Catch(MainBag(), Kind(("kind" + std::to_string(i)).c_str()));
    InfinityBag().Get(Kind(("collectible" + std::to_string(i)).c_str()).get(), 3);
  }
  GameObject* tmpl = Resources::Load<GameObject>("GUI/PlayGUI");
  ASSERT_NE(tmpl, nullptr);
  GameObject* screen = world.Instantiate(*tmpl);
  Frames(3);
  Transform* root = screen->transform();
  auto* main = screen->GetComponentInChildren<LimitedBagUIR>();
  auto* collection = screen->GetComponentInChildren<UnlimitedBagUIR>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(ShownTiles(*main).size(), static_cast<size_t>(c.kinds));
  ASSERT_EQ(ShownTiles(*collection).size(), static_cast<size_t>(c.kinds));

  const Rect panels[] = {ScreenRect(root, "Safe Area/Main Bag"), ScreenRect(root, "Safe Area/Collection Bag")};
  const char* neighbours[] = {"Safe Area/Level", "Safe Area/CoinBar", "Safe Area/Setting Button",
                              "Safe Area/Shop Button", "Safe Area/Daily Quest Button", "Safe Area/Bonus Items"};
  for (const Rect& p : panels) {
    EXPECT_GE(p.xMin(), 0);
    EXPECT_LE(p.xMax(), c.width);
    EXPECT_GE(p.yMin(), c.height * 0.5f) << "the lower half is the joystick's";
    EXPECT_LE(p.yMax(), c.height);
    for (const char* n : neighbours) EXPECT_FALSE(Overlap(p, ScreenRect(root, n))) << n;
  }
  EXPECT_FALSE(Overlap(panels[0], panels[1]));

  // The smallest number on the panels, the total included, in screen pixels.
  float smallest = main->quantitiesText->fontSize() * main->quantitiesText->transform()->LossyScale().y;
  for (MarinerBagUIR* panel : {static_cast<MarinerBagUIR*>(main), static_cast<MarinerBagUIR*>(collection)})
    for (const auto& [id, tile] : panel->catchedFishItems)
      smallest = std::min(smallest, tile->quantitiesText->fontSize() * tile->quantitiesText->transform()->LossyScale().y);
  EXPECT_GE(smallest, 14.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutTest,
                         ::testing::Values(HudCase{540, 960, 1}, HudCase{540, 960, 4}, HudCase{540, 960, 6},
                                           HudCase{1280, 720, 1}, HudCase{1280, 720, 6}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                  std::to_string(info.param.kinds) + "kinds";
                         });

}  // namespace
}  // namespace bagtest
