// The bag panels: one tile per kind in first-caught order, numbers that count up as the flying
// icons land, take-outs at once, hidden empty tiles, and the main bag's total.
#include "BagPanelFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace bagtest {
namespace {

using BagPanelTest = BagPanelFixture;

TEST_F(BagPanelTest, KindsGetTilesInCatchOrderAndTheTotalChangesAtOnce) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  EXPECT_EQ(panel->quantitiesText->text(), "0/6");
  EXPECT_TRUE(ShownTiles(*panel).empty());

  // Catch only puts the unit in the bag, and Arrive announces the returned entry. Keeping the two
  // apart lets the total be read between them.
  MarinerBagData* a = Catch(MainBag(), clown);
  EXPECT_EQ(panel->quantitiesText->text(), "1/6") << "the total counts the catch before it reaches the bag";
  Arrive(MainBag(), a);
  MarinerBagData* b = Catch(MainBag(), tang);
  Arrive(MainBag(), b);
  Arrive(MainBag(), Catch(MainBag(), clown));
  EXPECT_EQ(panel->quantitiesText->text(), "3/6");
  // Three catches give two tiles: the second clownfish joins the tile its kind already has and
  // does not move it.
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"clownfish", "bluetang"}));
  // The icon template grows for half a second and moves for half a second, so 1.5 seconds leaves
  // time to spare for landing.
  Seconds(1.5f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Number(panel->Item("clownfish")), "2");
  EXPECT_EQ(Number(panel->Item("bluetang")), "1");
  EXPECT_EQ(panel->Item("clownfish")->avatar->color(), clown->bodyColor) << "a kind without a picture shows the placeholder in its colour";
}

// How the arrivals of three catches reach the panel.
enum class Arrivals {
  EachAfterItsCatch,  // catch, arrive, catch, arrive...
  AllAfterTheCatches,  // three catches into the bag, then three arrivals announcing the same entry
};

class ArrivalTest : public BagPanelFixture, public ::testing::WithParamInterface<Arrivals> {};

// Both orders must look the same on screen. When all three catches come first, the bag already
// holds 3 before any icon starts, yet the tile has to begin at 0, so its number can't simply copy
// the bag's.
TEST_P(ArrivalTest, TheNumberStepsUpOnceForEachIconAsItLands) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  std::vector<MarinerBagData*> entries;
  if (GetParam() == Arrivals::AllAfterTheCatches)
    for (int i = 0; i < 3; ++i) entries.push_back(Catch(MainBag(), clown));
  for (int i = 0; i < 3; ++i) {
    MarinerBagData* e = GetParam() == Arrivals::EachAfterItsCatch ? Catch(MainBag(), clown) : entries[i];
    Arrive(MainBag(), e);
    Seconds(0.25f);  // the next one lands a little later
  }
  // The waits add up to 0.75 seconds, less than the one second a flight takes, so even the first
  // icon is still in the air.
  EXPECT_EQ(Flying(), 3) << "three icons in the air";
  MarinerBagItemR* tile = panel->Item("clownfish");
  ASSERT_NE(tile, nullptr);
  // A number is added only when it differs from the last one, so the list records each change. A
  // jump from 1 to 3 or a step back would show up in it.
  std::vector<std::string> seen{Number(tile)};
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    if (Number(tile) != seen.back()) seen.push_back(Number(tile));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(tile->Quantity(), 3);
  EXPECT_EQ(panel->quantitiesText->text(), "3/6");
}

INSTANTIATE_TEST_SUITE_P(Orders, ArrivalTest, ::testing::Values(Arrivals::EachAfterItsCatch, Arrivals::AllAfterTheCatches));

TEST_F(BagPanelTest, TheIconRisesAtTheBagModelOnScreenAndLandsOnTheTile) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  Arrive(MainBag(), Catch(MainBag(), tang));
  ASSERT_EQ(Flying(), 1);
  Transform* icon = nullptr;
  for (Transform* t : iconArea->transform()->Children())
    if (t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<CollectedMarinerIconR>()) icon = t;
  ASSERT_NE(icon, nullptr);
  Frames(1);
  // The bag point is in the world and the icon is on the canvas, so the point is projected through
  // the main camera before the two are compared, to within one pixel.
  const Vector3 screen = Camera::Main()->WorldToScreenPoint(bagPoint->Position());
  EXPECT_NEAR(icon->Position().x, screen.x, 1.0f);
  EXPECT_NEAR(icon->Position().y, screen.y, 1.0f);
  EXPECT_LT(icon->LocalScale().x, 0.5f) << "it grows from nothing";
  auto* plus = icon->gameObject()->GetComponent<CollectedMarinerIconR>()->plusImage.Get();
  EXPECT_TRUE(plus->gameObject()->ActiveSelf()) << "the plus sign shows while it grows";
  // This is past the half second of growing but short of landing, so the icon is in its move when
  // the plus sign is checked.
  Seconds(0.7f);
  EXPECT_FALSE(plus->gameObject()->ActiveSelf()) << "and goes for the flight";
  const Vector3 aim = panel->Item("bluetang")->avatar->transform()->Position();
  Vector3 last = icon->Position();
  // The position is saved before each frame because the icon goes back to the pool on landing.
  // What remains is where it was one frame short of the end, hence the wide tolerance of 40
  // pixels.
  while (Flying() > 0) {
    last = icon->Position();
    Frames(1);
  }
  EXPECT_LT(glm::distance(Vector2(last), Vector2(aim)), 40.0f) << "it ends on the tile's picture";
  EXPECT_TRUE(icon->gameObject()->GetComponent<CollectedMarinerIconR>()->IsInPool());
}

TEST_F(BagPanelTest, TakingOutShowsAtOnceAndAnEmptyKindHidesUntilCaughtAgain) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  Arrive(MainBag(), Catch(MainBag(), clown));
  Arrive(MainBag(), Catch(MainBag(), tang));
  Seconds(1.5f);
  ASSERT_EQ(ShownTiles(*panel), (std::vector<std::string>{"clownfish", "bluetang"}));

  // PopFirst takes the kind caught first. No frame runs before the checks, so the panel has to
  // react to the bag's change directly.
  ASSERT_EQ(MainBag().PopFirst(), clown.get());  // into a tank
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"bluetang"}));
  EXPECT_EQ(panel->quantitiesText->text(), "1/6");

  Arrive(MainBag(), Catch(MainBag(), clown));
  // The emptied tile was hidden and kept its position among its siblings, so the clownfish comes
  // back ahead of the blue tang instead of at the end.
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"clownfish", "bluetang"})) << "back in its old place";
  EXPECT_EQ(Number(panel->Item("clownfish")), "0") << "until its icon lands";
  Seconds(1.5f);
  EXPECT_EQ(Number(panel->Item("clownfish")), "1");

  // A take-out while an icon flies in: the number follows the bag and ends right.
  Arrive(MainBag(), Catch(MainBag(), tang));
  Seconds(0.3f);
  // The bag held 1 blue tang and the new catch made it 2, with one still flying, so the tile read
  // 1. Taking one out leaves 1 in the bag, less the one in flight: 0. The landing then brings it
  // to 1.
  ASSERT_TRUE(MainBag().TryPop(tang.get(), 1));
  EXPECT_EQ(Number(panel->Item("bluetang")), "0");
  Seconds(1.5f);
  EXPECT_EQ(Number(panel->Item("bluetang")), "1");
}

// How a flight can be cut short before its icon lands.
enum class Cut { KillAllTweens, RecycleTheIcons, DestroyTheIconArea };

class CutFlightTest : public BagPanelFixture, public ::testing::WithParamInterface<Cut> {};

// The tile holds back units whose icons are in flight, so however a flight ends it must release
// them; otherwise the number would stay at 0 while the bag holds 2.
TEST_P(CutFlightTest, AnIconCutShortStillLetsTheNumberArrive) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  Arrive(MainBag(), Catch(MainBag(), clown));
  Arrive(MainBag(), Catch(MainBag(), clown));
  // Both icons are still growing at this point, so no cut can come after a landing.
  Seconds(0.3f);
  ASSERT_EQ(Number(panel->Item("clownfish")), "0");
  switch (GetParam()) {
    case Cut::KillAllTweens: Tweens::KillAll(false); break;  // what a map load does
    case Cut::RecycleTheIcons:
      // The loop walks a copy of the child list, so recycling an icon may change the area's
      // children without disturbing the iteration.
      for (Transform* t : std::vector<Transform*>(iconArea->transform()->Children()))
        if (auto* icon = t->gameObject()->GetComponent<CollectedMarinerIconR>()) icon->Recyle();
      break;
    case Cut::DestroyTheIconArea: world.Destroy(iconArea->gameObject()); break;
  }
  Frames(1);
  EXPECT_EQ(Number(panel->Item("clownfish")), "2");
  EXPECT_EQ(panel->Item("clownfish")->FlyingIcons(), 0u);
  // This runs past the moment the icons would have landed by themselves. A unit counted at the cut
  // and again at its landing would push the number above 2.
  Seconds(1);
  EXPECT_EQ(Number(panel->Item("clownfish")), "2");
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutFlightTest, ::testing::Values(Cut::KillAllTweens, Cut::RecycleTheIcons, Cut::DestroyTheIconArea));

TEST_F(BagPanelTest, ALandedIconIsReusedCleanForTheNextArrival) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  // Finds the first icon in flight under the area, or null if there is none. The test keeps one
  // icon in the air at a time, so the result is unambiguous.
  auto flyingIcon = [this]() -> CollectedMarinerIconR* {
    for (Transform* t : iconArea->transform()->Children())
      if (auto* icon = t->gameObject()->GetComponent<CollectedMarinerIconR>(); icon && icon->IsFlying()) return icon;
    return nullptr;
  };
  Arrive(MainBag(), Catch(MainBag(), clown));
  CollectedMarinerIconR* first = flyingIcon();
  ASSERT_NE(first, nullptr);
  Seconds(1.5f);
  ASSERT_TRUE(first->IsInPool());
  Arrive(MainBag(), Catch(MainBag(), tang));
  // The same pointer shows that the pool handed back the parked icon. Its plus sign was hidden
  // during the first flight, so reuse has to switch it on again.
  EXPECT_EQ(flyingIcon(), first) << "the parked icon flies again";
  EXPECT_FALSE(first->IsInPool());
  EXPECT_TRUE(first->plusImage->gameObject()->ActiveSelf()) << "with its plus sign back";
  Seconds(1.5f);
  EXPECT_EQ(Number(panel->Item("clownfish")), "1");
  EXPECT_EQ(Number(panel->Item("bluetang")), "1");
}

TEST_F(BagPanelTest, AMapStartShowsWhatTheBagHoldsAndOnlyMarkedEmptyTiles) {
  MakePlayer();
  // What the bag holds when the screen starts: clownfish 2, blue tang taken out to 0.
  MainBag().Get(clown.get(), 2);
  MainBag().Get(tang.get(), 1);
  MainBag().TryPop(tang.get(), 1);
  // Both prepared kinds are absent from the bag; only the conch is marked to show while empty.
  MarinerBagItemR* kept = PreparedTile(shell, true);
  MarinerBagItemR* plain = PreparedTile(pearl, false);
  // The panel is made after the bag was filled, so it can't have heard those catches and must read
  // the bag's contents when it starts.
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag", {kept, plain});
  Frames(1);
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"conch", "clownfish"}));
  EXPECT_EQ(Number(panel->Item("clownfish")), "2") << "no icon flies for what was already there";
  EXPECT_EQ(Number(kept), "0");
  EXPECT_EQ(panel->Item("pearl"), plain);
  EXPECT_EQ(panel->quantitiesText->text(), "2/6");

  Arrive(MainBag(), Catch(MainBag(), pearl));
  // The pearl shows between the others because its prepared tile was placed in the container
  // before the clownfish tile was made.
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"conch", "pearl", "clownfish"})) << "the prepared tile is used";
  // The pearl leaves while its icon is still flying. The later landing must not bring the emptied
  // tile back.
  ASSERT_TRUE(MainBag().TryPop(pearl.get(), 1));
  Seconds(1.5f);
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"conch", "clownfish"}));
}

TEST_F(BagPanelTest, TheTotalFollowsCapacityChanges) {
  MakePlayer();
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(1);
  // Alternating kinds gives three of each, which fills the capacity of 6 set by MakePlayer
  // exactly.
  for (int i = 0; i < 6; ++i) Arrive(MainBag(), Catch(MainBag(), i % 2 ? tang : clown));
  EXPECT_EQ(panel->quantitiesText->text(), "6/6");
  MainBag().SetCapacity(8);  // the glass tank's bonus
  EXPECT_EQ(panel->quantitiesText->text(), "6/8");
}

TEST_F(BagPanelTest, TheCollectionPanelFollowsTheInfinityBag) {
  MakePlayer();
  auto* panel = MakePanel<UnlimitedBagUIR>("Collection Bag");
  Frames(1);
  // Collect fills the infinity bag and announces the arrival itself, so no separate Arrive is
  // needed here.
  player->Collect(pearl.get(), 10);
  Arrive(MainBag(), Catch(MainBag(), clown));  // the main bag is not its business
  EXPECT_EQ(ShownTiles(*panel), (std::vector<std::string>{"pearl"}));
  // The bag already holds 10, but all of them travel with the one icon, so the tile waits at 0 and
  // then goes straight to 10.
  EXPECT_EQ(Number(panel->Item("pearl")), "0");
  Seconds(1.5f);
  EXPECT_EQ(Number(panel->Item("pearl")), "10") << "one icon brings the whole amount";
  ASSERT_TRUE(InfinityBag().TryPop(pearl.get(), 4));  // paid at a buy zone
  // With nothing in flight, a take-out shows at once: 10 less 4 is 6.
  EXPECT_EQ(Number(panel->Item("pearl")), "6");
}

TEST_F(BagPanelTest, WithoutAPlayerThePanelStaysEmptyAndSaysSo) {
  // The capture is opened before the panel exists so that a message logged while it starts is
  // caught.
  LogCapture log;
  auto* panel = MakePanel<LimitedBagUIR>("Main Bag");
  Frames(2);
  EXPECT_EQ(panel->quantitiesText->text(), "0/0");
  EXPECT_TRUE(log.Contains("no player main bag"));
}

}  // namespace
}  // namespace bagtest
