// The shipped bag panels: the play screen carries both, wired to the tile template, their
// containers and the area the icons fly in; the tile and the icon templates carry their parts.
#include "BagPanelFixture.h"
#include "engine/ui/UIImage.h"

namespace bagtest {
namespace {

using ContentTest = BagPanelFixture;

TEST_F(ContentTest, ThePlayScreenCarriesBothBagPanels) {
  GameObject* screen = Resources::Load<GameObject>("GUI/PlayGUI");
  ASSERT_NE(screen, nullptr);
  auto* main = screen->GetComponentInChildren<LimitedBagUIR>(true);
  auto* collection = screen->GetComponentInChildren<UnlimitedBagUIR>(true);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(collection, nullptr);
  EXPECT_TRUE(main->quantitiesText);
  for (MarinerBagUIR* panel : {static_cast<MarinerBagUIR*>(main), static_cast<MarinerBagUIR*>(collection)}) {
    SCOPED_TRACE(panel->gameObject()->name());
    EXPECT_TRUE(panel->bagItemTemplate);
    ASSERT_TRUE(panel->getItemRect);
    EXPECT_EQ(panel->getItemRect->AnchorMin(), Vector2(0, 0)) << "icons may start anywhere on the screen";
    EXPECT_EQ(panel->getItemRect->AnchorMax(), Vector2(1, 1));
  }
}

TEST_F(ContentTest, TheTileAndTheIconCarryTheirParts) {
  MarinerBagItemR* tile = TileTemplate();
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->avatar && tile->quantitiesText && tile->avatarHightLightAnim && tile->rect);
  EXPECT_TRUE(tile->placeholder.Get()) << "kinds without a picture show something";
  ASSERT_TRUE(tile->iconTemplate);
  CollectedMarinerIconR* icon = tile->iconTemplate.Get();
  EXPECT_TRUE(icon->rect && icon->avatar && icon->plusImage);
  EXPECT_FLOAT_EQ(icon->timeScale, 0.5f);
  EXPECT_FLOAT_EQ(icon->timeMove, 0.5f);
}

}  // namespace
}  // namespace bagtest
