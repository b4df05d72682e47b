// The bubbles over the points, with the game's own templates: the offer bubble paid with
// collectibles, and the buy point that sells a feature for them.
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bonus/BuyFUIR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/facilities/BuyFeaturePointR.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/BagDataR.h"
#include "tests/game/bonus/BonusFixture.h"

namespace {

// Holds a player and the pearl kind used as the price. The tests call the enter, exit and click
// handlers directly, so nobody has to walk or press anything.
class BonusBubbleTest : public BonusFixture {
 protected:
  BonusBubbleTest() {
    engine::GameObject* followers = engine::Resources::Load<engine::GameObject>("Templates/Indicators/WorldFollowers");
    if (followers) world.Instantiate(*followers);
    // Placed away from the points, so that entering one happens when a test says so.
    player = MakePlayer({0, 0, 20});
    pearl = Kind("pearl");
  }
  // Makes a point that offers the item for a number of pearls. The price, the bonus and the child
  // anchor with its bubble template must all be set before Build, and one frame then runs so the
  // point is ready to be entered.
  GetBonusItemPointR* OfferPoint(BonusItemDataR* item, int pearls) {
    auto* point = Make<GetBonusItemPointR>("offer");
    point->gameObject()->AddComponent<PlayerTrigger>();
    point->defaultUnlocked = true;
    point->bonusData = RefOf(item);
    point->buyRequire.Data = RefTo(pearl);
    point->buyRequire.Quantity = pearls;
    auto* anchor = Child("Anchor", point->transform())->AddComponent<GetBonusFollowPointR>();
    anchor->followerTemplate = engine::Resources::Load<GetBonusFUIR>("Templates/Indicators/GetBonusBubble");
    Build();
    Frames(1);
    return point;
  }
  int Pearls() { return player->GetCollectionQuantity(pearl); }

  PlayerR* player = nullptr;
  MarinerDataR* pearl = nullptr;
};

TEST_F(BonusBubbleTest, TheOfferBubblePaidWithCollectiblesGivesTheBonusOnlyWhenTheyAreThere) {
  BonusMoveSpeedDataR* item = Speed("Speed Boost", 15);
  GetBonusItemPointR* point = OfferPoint(item, 5);
  point->OnPlayerEnter(player);
  GetBonusFUIR* bubble = point->Bubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->titleText->text(), "Speed Boost");
  EXPECT_EQ(bubble->priceText->text(), "x5");
  // Three pearls against a price of five: the click must neither start the bonus nor take a part
  // payment. Four more make seven, and the second click leaves 7 - 5 = 2.
  player->InfinityBagData()->Get(pearl, 3);
  bubble->OnClickBuyButton();
  EXPECT_FALSE(item->IsRunning()) << "three pearls do not pay five";
  EXPECT_EQ(Pearls(), 3);
  player->InfinityBagData()->Get(pearl, 4);
  bubble->OnClickBuyButton();
  EXPECT_TRUE(item->IsRunning());
  EXPECT_EQ(Pearls(), 2);
  // The point lets go of its bubble at once, but the bubble itself gets half a second to return to
  // the pool. It is pooled and not destroyed, which is why the pointer can still be read below.
  EXPECT_EQ(point->Bubble(), nullptr) << "closed once the bonus is given";
  Seconds(0.5f);
  EXPECT_TRUE(bubble->IsInPool());
}

TEST_F(BonusBubbleTest, LeavingThePointTakesItsBubbleAwayAndABotBringsNone) {
  GetBonusItemPointR* point = OfferPoint(Speed("fast", 15), 5);
  // A null player stands for a bot: its arrival opens nothing, and its departure must not close
  // the bubble opened for the real player.
  point->OnPlayerEnter(nullptr);
  EXPECT_EQ(point->Bubble(), nullptr);
  point->OnPlayerEnter(player);
  ASSERT_NE(point->Bubble(), nullptr);
  point->OnPlayerExit(nullptr);  // a bot left
  EXPECT_NE(point->Bubble(), nullptr);
  point->OnPlayerExit(player);
  EXPECT_EQ(point->Bubble(), nullptr);
}

TEST_F(BonusBubbleTest, ABuyPointSellsItsFeatureForCollectiblesAndThenRetires) {
  auto* feature = Make<LockedFeatureR>("statue");
  auto* point = Make<BuyFeaturePointR>("buy point");
  point->gameObject()->AddComponent<PlayerTrigger>();
  point->defaultUnlocked = true;
  point->featureToUnlock = feature;
  point->buyRequirement.Data = RefTo(pearl);
  point->buyRequirement.Quantity = 4;
  point->title = "Statue";
  // The bubble's follow point is a child of the buy point and is not assigned to it here. The
  // buyFP check after Build shows that the point has found it by itself.
  Child("Bubble", point->transform())->AddComponent<BuyFPR>()->followerTemplate =
      engine::Resources::Load<BuyFUIR>("Templates/Indicators/BuyBubble");
  Build();
  Frames(1);
  ASSERT_NE(point->buyFP.Get(), nullptr);
  point->OnPlayerEnter(player);
  BuyFUIR* bubble = point->buyFP->Follower();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->titleText->text(), "Statue");
  EXPECT_EQ(bubble->priceText->text(), "4");
  // Clicked with no pearls, so the feature stays locked. With exactly four the same bubble sells
  // it and the balance ends at 0.
  bubble->OnClickBuyButton();
  EXPECT_FALSE(feature->IsUnlocked());
  player->InfinityBagData()->Get(pearl, 4);
  bubble->OnClickBuyButton();
  EXPECT_TRUE(feature->IsUnlocked());
  EXPECT_EQ(Pearls(), 0);
  // With its feature sold the point switches itself off and must let go of its bubble too, or the
  // offer would be left hanging over nothing.
  EXPECT_FALSE(point->gameObject()->ActiveSelf());
  EXPECT_FALSE(point->buyFP->HasFollower());
}

// The feature is unlocked from the start, so the point has nothing to sell. It must switch itself
// off within two frames, with no player entering and no purchase made.
TEST_F(BonusBubbleTest, ABuyPointWhoseFeatureIsOwnedStaysAway) {
  auto* feature = Make<LockedFeatureR>("statue");
  feature->defaultUnlocked = true;
  auto* point = Make<BuyFeaturePointR>("buy point");
  point->gameObject()->AddComponent<PlayerTrigger>();
  point->defaultUnlocked = true;
  point->featureToUnlock = feature;
  Build();
  Frames(2);
  EXPECT_FALSE(point->gameObject()->ActiveSelf());
}

}  // namespace
