// Buy zones: the payment steps, the warnings and offers of an empty purse or collection, money and
// creatures together, what a restart keeps, and the purchase itself.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/screens/RequirementFPR.h"
#include "game/facilities/BuyFeatureZoneR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "tests/game/facilities/FacilityFixture.h"

namespace {

// Drives a buy zone by hand and checks what it takes, asks for and saves. Zone() builds the zone
// and the locked feature it sells, Enter() steps the player on and waits out the delay, and
// Pulse() makes one payment and reports its coins, so a test calls them in that order. Listeners
// on static events count the warnings and collect the offers. A restart is played by destroying
// zone and feature and building them again under the same ids, while the preferences held by the
// world stay. The bubble tests add the game's own price display and read its rows.
class BuyZoneTest : public FacilityFixture {
 protected:
  BuyZoneTest() {
    subs.Add(DataManagerR::OnWarningMoneyEvent.Listen([this] { ++warnings; }));
    subs.Add(BaseBuyZoneR::OnGetMoreMoney.Listen([this](BaseBuyZoneR*, int owed) { moneyOffers.push_back(owed); }));
    subs.Add(BaseBuyZoneR::OnGetMoreMariner.Listen([this](BaseBuyZoneR*, MarinerDataR*, int units) { marinerOffers.push_back(units); }));
  }

  // A zone "zone" selling a locked feature "tank", shown and set up, and the player standing on it
  // for longer than the entry delay.
  BuyFeatureZoneR* Zone(int price, MarinerDataR* kind = nullptr, int quantity = 0) {
    // Overwrites the feature and player members, so after a second call they point at the new
    // objects. Destroy the earlier zone and feature first, or two objects would share one id.
    feature = Make<LockedFeatureR>("tank");
    BuyFeatureZoneR* zone = Make<BuyFeatureZoneR>("zone");
    zone->defaultUnlocked = true;
    zone->needUnlockFeature = feature;
    zone->originalPrice = price;
    if (kind) zone->collectionRequirement.Data = RefTo(kind);
    zone->collectionRequirement.Quantity = quantity;
    // The fields above must be filled before this call, because the objects wake up in it.
    Build();
    player = MakePlayer({0, 0, 20});
    Frames(1);
    return zone;
  }
  // The extra 0.05 s is three frames at 60 a second, which keeps the rounding to whole frames from
  // ending just short of the delay.
  void Enter(BuyFeatureZoneR* zone) {
    zone->OnPlayerEnter(player);
    Seconds(BaseBuyZoneR::EnterDelay + 0.05f);
  }
  // One stay pulse; returns the coins it took.
  int Pulse(BuyFeatureZoneR* zone) {
    // Measured on the purse and not on the zone's debt, so tests can compare the two
    // independently.
    const int before = DataManagerR::Coin();
    zone->OnPlayerStay(player);
    return before - DataManagerR::Coin();
  }

  LockedFeatureR* feature = nullptr;
  PlayerR* player = nullptr;
  int warnings = 0;
  std::vector<int> moneyOffers, marinerOffers;
  // Declared last and therefore destroyed first, before the counters and vectors its listeners
  // write to.
  engine::SubscriptionSet subs;
};

// The steps must add up to the price: the test expects the purse to be lower by exactly the price
// after the last one.
struct PriceCase {
  int price;
  std::vector<int> steps;  // coins taken at each pulse; the last one unlocks
};

class PaymentSteps : public BuyZoneTest, public ::testing::WithParamInterface<PriceCase> {};

// The lock is checked before each pulse and again after the last, so a purchase that comes a step
// early fails as surely as one that comes late.
TEST_P(PaymentSteps, AreTenthsOfTheFullPriceAndTheLastUnlocks) {
  const PriceCase& c = GetParam();
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(c.price);
  Enter(zone);
  std::vector<int> taken;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    EXPECT_FALSE(feature->IsUnlocked()) << "before pulse " << i + 1;
    taken.push_back(Pulse(zone));
  }
  EXPECT_EQ(taken, c.steps);
  EXPECT_TRUE(feature->IsUnlocked());
  EXPECT_EQ(zone->MoneyRequiredQuantity(), 0);
  EXPECT_EQ(DataManagerR::Coin(), 10000 - c.price);
  EXPECT_EQ(Pulse(zone), 0);  // bought: the zone takes nothing more
}

// A step is a tenth of the price rounded down, but at least 1. So 105 gives ten steps of 10 and a
// last one of 5, and 7 gives seven steps of 1. The round brackets in vector<int>(10, 100) matter:
// they mean ten elements of 100, while braces would mean the two elements 10 and 100.
INSTANTIATE_TEST_SUITE_P(Prices, PaymentSteps,
                         ::testing::Values(PriceCase{1000, std::vector<int>(10, 100)},
                                           PriceCase{105, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5}},
                                           PriceCase{7, std::vector<int>(7, 1)}));

// The arguments are the full amount, what the payer has and what is still owed. The result is the
// smallest of the step, the purse and the debt.
TEST(CurrencyStep, IsATenthOfTheFullAmountCappedByWhatIsOwedAndThere) {
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(1000, 10000, 1000), 100);
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(1000, 10000, 40), 40);
  // A tenth would be 100, but the purse holds only 35.
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(1000, 35, 965), 35);
  // 9 / 10 rounds down to 0, which would stall the payment for ever, so the step is raised to 1.
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(9, 100, 9), 1);
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(25, 100, 25), 2);
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(1000, 0, 1000), 0);
  // A full amount of zero or less gives no step, even with 5 still owed; the minimum of 1 does not
  // apply here.
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(0, 100, 5), 0);
  EXPECT_EQ(BaseBuyZoneR::GetCurrencyStep(-3, 100, 5), 0);
}

// The first pulse takes min(100, 35) = 35 and leaves 965 owed. A pulse that still takes something
// raises no warning; the next one finds an empty purse and raises two. The debt of 965 is far
// above 200, a fifth of the price, so no offer is made.
TEST_F(BuyZoneTest, AShortPurseIsEmptiedThenWarnedTwicePerPulseWithoutAnOfferAboveAFifthOwed) {
  DataManagerR::SetCoin(35);
  BuyFeatureZoneR* zone = Zone(1000);
  Enter(zone);
  EXPECT_EQ(Pulse(zone), 35);
  EXPECT_EQ(zone->MoneyRequiredQuantity(), 965);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(Pulse(zone), 0);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(zone->MoneyRequiredQuantity(), 965);
  EXPECT_TRUE(moneyOffers.empty());
}

// 850 coins go in eight steps of 100 and one of 50, which leaves 150 owed, under the fifth of 200.
// Two more pulses bring one offer in all, carrying the owed amount. Leaving the zone arms the
// offer again, so the second visit adds another 150.
TEST_F(BuyZoneTest, TheMoreMoneyOfferComesOncePerVisitBelowAFifthOwed) {
  DataManagerR::SetCoin(850);
  BuyFeatureZoneR* zone = Zone(1000);
  Enter(zone);
  while (DataManagerR::Coin() > 0) Pulse(zone);
  ASSERT_EQ(zone->MoneyRequiredQuantity(), 150);
  Pulse(zone);
  Pulse(zone);
  EXPECT_EQ(moneyOffers, std::vector<int>{150});
  zone->OnPlayerExit(player);
  Enter(zone);
  Pulse(zone);
  // The extra brackets keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(moneyOffers, (std::vector<int>{150, 150}));
}

// The two waits add up to 0.55 s, just past the delay. The pulse taken while moving therefore
// fails because of the movement alone, and the next one pays at once: moving does not restart the
// delay, whereas leaving the zone does.
TEST_F(BuyZoneTest, NothingIsPaidWhileThePlayerMovesOrInTheFirstHalfSecond) {
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(1000);
  zone->OnPlayerEnter(player);
  Seconds(0.4f);
  EXPECT_EQ(Pulse(zone), 0);
  Seconds(0.15f);
  player->Mover()->IsMoving = true;
  EXPECT_EQ(Pulse(zone), 0);
  player->Mover()->IsMoving = false;
  EXPECT_EQ(Pulse(zone), 100);
  // Stepping off and on again restarts the delay.
  zone->OnPlayerExit(player);
  zone->OnPlayerEnter(player);
  EXPECT_EQ(Pulse(zone), 0);
  // One step of 100 was paid in the whole test, so a pulse refused for any of the three reasons
  // leaves the debt untouched.
  EXPECT_EQ(zone->MoneyRequiredQuantity(), 900);
}

// Each currency has its own step: 1000 / 10 = 100 coins and 25 / 10 = 2 creatures. The money is
// done after ten pulses with 25 - 20 = 5 creatures owed, and the feature must stay locked until
// those are paid too.
TEST_F(BuyZoneTest, MoneyAndCreaturesArePaidTogetherAndBothMustBeDone) {
  MarinerDataR* pearl = Kind("pearl");
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(1000, pearl, 25);
  player->InfinityBagData()->Get(pearl, 30);
  Enter(zone);
  int pulses = 0;
  // The limit of 20 ends the loop if the feature does not unlock, so the test fails on the pulse
  // count instead of hanging.
  while (!feature->IsUnlocked() && pulses < 20) {
    const int coins = Pulse(zone);
    ++pulses;
    if (pulses <= 10) EXPECT_EQ(coins, 100) << "pulse " << pulses;
    else EXPECT_EQ(coins, 0) << "pulse " << pulses;
    if (pulses == 10) {
      EXPECT_EQ(zone->MoneyRequiredQuantity(), 0);
      EXPECT_EQ(zone->CollectionRequiredQuantity(), 5);
      EXPECT_FALSE(feature->IsUnlocked());
    }
  }
  EXPECT_EQ(pulses, 13);  // twelve steps of 2 creatures, one of 1
  // The player began with 30 and the zone asked for 25, so the surplus stays in the bag.
  EXPECT_EQ(player->GetCollectionQuantity(pearl), 5);
  EXPECT_EQ(zone->CollectionRequiredQuantity(), 0);
}

// With a price of 0 only the creatures hold the sale back. The bag is empty, so nothing is paid,
// and the two pulses of one visit make a single offer. It carries 10 units although 20 are owed,
// unlike the money offer, which carries the whole debt.
TEST_F(BuyZoneTest, AnEmptyCollectionOffersMoreCreaturesOncePerVisit) {
  MarinerDataR* pearl = Kind("pearl");
  BuyFeatureZoneR* zone = Zone(0, pearl, 20);
  Enter(zone);
  Pulse(zone);
  Pulse(zone);
  EXPECT_EQ(marinerOffers, std::vector<int>{10});
  EXPECT_EQ(zone->CollectionRequiredQuantity(), 20);
  EXPECT_FALSE(feature->IsUnlocked());
}

TEST_F(BuyZoneTest, ACreatureKindAskedInNoQuantityIsPaidAtOnce) {
  MarinerDataR* pearl = Kind("pearl");
  // Written before Zone(), so the leftover count is already there when the zone starts. A quantity
  // of 0 in the requirement must win over it, or the zone would go on asking for 4 creatures.
  SaveStore().SetInt(BaseBuyZoneR::COLLECTION_REQUIRED_QUANTITY_KEY + "zone", 4);  // an older save
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(10, pearl, 0);
  Enter(zone);
  // A price of 10 is paid in ten steps of 1, so the loop makes exactly the pulses the money needs
  // and the creature side may not cost an extra one.
  for (int i = 0; i < 10; ++i) Pulse(zone);
  EXPECT_TRUE(feature->IsUnlocked());
  EXPECT_EQ(zone->CollectionRequiredQuantity(), 0);
  EXPECT_TRUE(marinerOffers.empty());
}

// The zone follows its feature and not just its own payments: the unlock hides it at once, with no
// frame in between. Its debt stays at 500, because nothing was paid through it.
TEST_F(BuyZoneTest, AZoneWhoseFeatureWasUnlockedElsewhereHidesAndTakesNothing) {
  DataManagerR::SetCoin(1000);
  BuyFeatureZoneR* zone = Zone(500);
  ASSERT_TRUE(zone->gameObject()->ActiveSelf());
  feature->Unlock();
  EXPECT_FALSE(zone->gameObject()->ActiveSelf());
  Enter(zone);
  EXPECT_EQ(Pulse(zone), 0);
  EXPECT_EQ(zone->MoneyRequiredQuantity(), 500);
  world.Destroy(zone->gameObject());
  world.Destroy(feature->gameObject());
  Frames(1);
  // The new zone is unlocked by default and unpaid, yet it starts hidden, since its feature's
  // unlocked state was saved.
  BuyFeatureZoneR* again = Zone(500);
  EXPECT_FALSE(again->gameObject()->ActiveSelf());
}

// The step for a full amount of 0 is 0, so the sale cannot depend on coins being taken. It still
// needs one stay pulse, and a step of 0 here must not count as an empty purse.
TEST_F(BuyZoneTest, AFreeZoneSellsAtTheFirstPulse) {
  BuyFeatureZoneR* zone = Zone(0);
  Enter(zone);
  Pulse(zone);
  EXPECT_TRUE(feature->IsUnlocked());
  EXPECT_EQ(warnings, 0);
}

// Five steps of 100 leave 500 owed, and that debt is read back under the same id.
TEST_F(BuyZoneTest, AHalfPaidZoneStaysHalfPaidAcrossARestart) {
  DataManagerR::SetCoin(10000);
  {
    BuyFeatureZoneR* zone = Zone(1000);
    Enter(zone);
    for (int i = 0; i < 5; ++i) Pulse(zone);
    world.Destroy(zone->gameObject());
    world.Destroy(feature->gameObject());
    Frames(1);
  }
  BuyFeatureZoneR* again = Zone(1000);
  EXPECT_EQ(again->MoneyRequiredQuantity(), 500);
  EXPECT_TRUE(again->gameObject()->ActiveSelf());
  Enter(again);
  // Still 100 and not 50: the step comes from the full price, not from what is left of it.
  EXPECT_EQ(Pulse(again), 100);
}

// The sale happens in two stages. The feature is shown and the flags are saved with the last
// pulse, while the zone stays active until its shrink has run, so a restart during the animation
// does not lose the purchase.
TEST_F(BuyZoneTest, ABoughtZoneShrinksAwayAndStaysHiddenAfterARestart) {
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(10);
  int dropped = 0;
  engine::Subscription drop = zone->OnDropMaterial.Listen([&dropped] { ++dropped; });
  Enter(zone);
  for (int i = 0; i < 10; ++i) Pulse(zone);
  // The event is raised once for each paid step: a price of 10 makes ten steps of 1.
  EXPECT_EQ(dropped, 10);
  ASSERT_TRUE(feature->IsUnlocked());
  EXPECT_TRUE(feature->gameObject()->ActiveSelf());
  EXPECT_TRUE(zone->gameObject()->ActiveSelf());
  EXPECT_EQ(SaveStore().GetInt("IS_UNLOCK_BUY_ZONEzone"), 1);  // the purchase is on the zone's key too
  Seconds(BaseBuyZoneR::ShrinkTime + 0.1f);
  EXPECT_FALSE(zone->gameObject()->ActiveSelf());
  world.Destroy(zone->gameObject());
  world.Destroy(feature->gameObject());
  Frames(1);
  BuyFeatureZoneR* again = Zone(10);
  EXPECT_FALSE(again->gameObject()->ActiveSelf());
  // The call to Zone() above has replaced the feature member, so this looks at the rebuilt tank,
  // shown from its saved flag.
  EXPECT_TRUE(feature->gameObject()->ActiveSelf());
}

// The zone after a tank that is unlocked by default: its own flag is not set, the tank's set-up
// shows it, whichever of the two starts first.
class ZoneAfterTank : public BuyZoneTest, public ::testing::WithParamInterface<bool> {};

// The zone is not unlocked by default, so only the tank's list can show it. The feature it sells
// stays hidden, because putting a zone on show does not buy it.
TEST_P(ZoneAfterTank, IsShownByTheTanksSetUp) {
  const bool zoneFirst = GetParam();
  LockedFeatureR* next = nullptr;
  BuyFeatureZoneR* zone = nullptr;
  LockedFeatureR* tank = nullptr;
  auto makeZone = [&] {
    next = Make<LockedFeatureR>("next");
    zone = Make<BuyFeatureZoneR>("zone");
    zone->needUnlockFeature = next;
    zone->originalPrice = 100;
  };
  if (zoneFirst) makeZone();
  tank = Make<LockedFeatureR>("first");
  tank->defaultUnlocked = true;
  if (!zoneFirst) makeZone();
  // Set after both branches, because the zone pointer is null until makeZone has run.
  tank->unlockFeatures = {zone};
  Build();
  Frames(2);
  EXPECT_TRUE(zone->gameObject()->ActiveSelf());
  EXPECT_FALSE(next->gameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Orders, ZoneAfterTank, ::testing::Bool());

TEST_F(BuyZoneTest, EachPaidStepFliesTheMoneyItemIntoTheZone) {
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = Zone(1000);
  // The template lives under the template root, so the search for products below finds only the
  // flying copy.
  engine::GameObject* coin = world.CreateGameObject("Coin", world.TemplateRoot());
  coin->AddComponent<KeloExtension::Animation::TransformerR>();
  auto* coinTemplate = coin->AddComponent<ProductR>();
  engine::GameObject* input = world.CreateGameObject("Input", zone->transform());
  input->transform()->SetPosition({3, 0, 20});
  zone->moneyItem = coinTemplate;
  zone->moneyInput = input->transform();
  Enter(zone);
  // Read before the pulse, as the flight starts from the player's height at that moment.
  const float playerY = player->transform()->Position().y;
  Pulse(zone);
  auto flying = world.FindObjectsOfType<ProductR>();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_NEAR(flying[0]->transform()->Position().y, playerY + 1.0f, 0.01f);  // above the player
  // After the jump the item goes back to the pool and is not destroyed, so the pointer found
  // earlier can still be read. It rests at the input point, three units beside the player.
  Seconds(BaseBuyZoneR::InputJumpTime + 0.05f);
  EXPECT_TRUE(flying[0]->IsInPool());
  EXPECT_NEAR(glm::distance(flying[0]->transform()->Position(), engine::Vector3(3, 0, 20)), 0.0f, 0.01f);
}

// With the game's own price bubble over the zone.
class PriceBubbleTest : public BuyZoneTest {
 protected:
  PriceBubbleTest() {
    // The resources must be in the world before the static Load calls below, which need them.
    world.Emplace<engine::Resources>(world, std::string(AQUARIUM_ASSET_DIR));
    engine::GameObject* followers = engine::Resources::Load<engine::GameObject>("Templates/Indicators/WorldFollowers");
    if (followers) world.Instantiate(*followers);
  }
  // Repeats the steps of Zone() instead of calling it, because the bubble point must be attached
  // before Build() wakes the objects.
  BuyFeatureZoneR* ZoneWithBubble(int price, MarinerDataR* kind, int quantity) {
    feature = Make<LockedFeatureR>("tank");
    BuyFeatureZoneR* zone = Make<BuyFeatureZoneR>("zone");
    zone->defaultUnlocked = true;
    zone->needUnlockFeature = feature;
    zone->originalPrice = price;
    if (kind) zone->collectionRequirement.Data = RefTo(kind);
    zone->collectionRequirement.Quantity = quantity;
    auto* point = Child("Price", zone->transform())->AddComponent<RequirementFPR>();
    point->followerTemplate = engine::Resources::Load<RequirementUIR>("Templates/Indicators/RequirementBubble");
    zone->requirementFP = point;
    Build();
    player = MakePlayer({0, 0, 20});
    Frames(1);
    return zone;
  }
  // Valid only while the zone has a follower; after the purchase the bubble is gone.
  static RequirementItemR* MoneyRow(BuyFeatureZoneR* zone) { return zone->requirementFP->Follower()->MoneyRequirement(); }
  static RequirementItemR* CreatureRow(BuyFeatureZoneR* zone) { return zone->requirementFP->Follower()->CollectionRequirement(); }
};

// The rows show what is owed, not what was paid: after one pulse 1000 - 100 = 900 and 25 - 2 = 23.
// Ten pulses clear the money, so its row goes while 5 creatures remain, and three more of 2, 2 and
// 1 finish the sale.
TEST_F(PriceBubbleTest, ShowsWhatIsOwedAndDropsTheMoneyRowWhenItIsPaid) {
  MarinerDataR* pearl = Kind("pearl");
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* zone = ZoneWithBubble(1000, pearl, 25);
  ASSERT_TRUE(zone->requirementFP->HasFollower());
  EXPECT_EQ(MoneyRow(zone)->orderText->text(), "1000");
  EXPECT_EQ(CreatureRow(zone)->orderText->text(), "25");
  EXPECT_TRUE(MoneyRow(zone)->gameObject()->ActiveSelf());
  EXPECT_TRUE(CreatureRow(zone)->gameObject()->ActiveSelf());
  player->InfinityBagData()->Get(pearl, 30);
  Enter(zone);
  Pulse(zone);
  EXPECT_EQ(MoneyRow(zone)->orderText->text(), "900");
  EXPECT_EQ(CreatureRow(zone)->orderText->text(), "23");
  for (int i = 0; i < 9; ++i) Pulse(zone);
  EXPECT_FALSE(MoneyRow(zone)->gameObject()->ActiveSelf());
  EXPECT_TRUE(CreatureRow(zone)->gameObject()->ActiveSelf());
  EXPECT_EQ(CreatureRow(zone)->orderText->text(), "5");
  for (int i = 0; i < 3; ++i) Pulse(zone);
  ASSERT_TRUE(feature->IsUnlocked());
  EXPECT_FALSE(zone->requirementFP->HasFollower());  // removed with the purchase
}

// The second zone is not unlocked by default and waits in the list of the first zone's feature.
// Buying that feature must both show the zone and fill its bubble, with no player entering it.
TEST_F(PriceBubbleTest, AZoneAChainPutsOnSaleShowsItsPriceBeforeAnyoneStandsOnIt) {
  DataManagerR::SetCoin(10000);
  BuyFeatureZoneR* first = ZoneWithBubble(100, nullptr, 0);
  BuyFeatureZoneR* second = Make<BuyFeatureZoneR>("second zone");
  second->needUnlockFeature = Make<LockedFeatureR>("second tank");
  second->originalPrice = 250;
  auto* point = Child("Price", second->transform())->AddComponent<RequirementFPR>();
  point->followerTemplate = engine::Resources::Load<RequirementUIR>("Templates/Indicators/RequirementBubble");
  second->requirementFP = point;
  feature->unlockFeatures = {second};
  // Making objects after the first Build() opened a new batch, which has to be closed too.
  Build();
  Frames(1);
  EXPECT_FALSE(second->gameObject()->ActiveSelf()) << "not on sale yet";
  Enter(first);
  for (int i = 0; i < 10 && !feature->IsUnlocked(); ++i) Pulse(first);
  ASSERT_TRUE(feature->IsUnlocked());
  ASSERT_TRUE(second->gameObject()->ActiveSelf()) << "on sale now";
  ASSERT_TRUE(second->requirementFP->HasFollower()) << "its bubble is out";
  EXPECT_TRUE(MoneyRow(second)->gameObject()->ActiveSelf());
  EXPECT_EQ(MoneyRow(second)->orderText->text(), "250");
  // A bubble spawned again (given back to the pool by someone else) comes back filled too.
  second->requirementFP->DestroyFollower();
  // Entering is enough to bring the bubble back; the entry delay holds up payment, not the
  // display.
  second->OnPlayerEnter(player);
  ASSERT_TRUE(second->requirementFP->HasFollower());
  EXPECT_EQ(MoneyRow(second)->orderText->text(), "250");
}

// The creature row is hidden when the requirement names no kind, rather than showing a count of 0.
TEST_F(PriceBubbleTest, AMoneyOnlyZoneShowsNoCreatureRow) {
  BuyFeatureZoneR* zone = ZoneWithBubble(300, nullptr, 0);
  EXPECT_TRUE(MoneyRow(zone)->gameObject()->ActiveSelf());
  EXPECT_FALSE(CreatureRow(zone)->gameObject()->ActiveSelf());
}

}  // namespace
