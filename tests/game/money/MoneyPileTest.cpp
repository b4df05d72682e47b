// Money piles and floor money: the first fill, paying the whole waiting sum in one flight, the
// collect bonus threshold, payment only on arrival, and floor money taken once.
#include "MoneyFixture.h"
#include "game/flow/AquariumRemoteDataManagerR.h"

namespace moneytest {
namespace {

// Piles are driven in two ways here: most tests call OnPlayerEnter directly, with the player still
// far off, while the tests about arrival move the player and let physics report the contact.
class MoneyPileTest : public MoneyFixture {
 protected:
  MoneyContainerR* MakePile(const std::string& id, int defaultMoney, Vector3 at = {0, 0, 0}) {
    // One template serves all piles of a test. Its value is 0, so coins seen in a test come from
    // the waiting sum and not from the items.
    if (!itemTmpl) itemTmpl = MakeItemTemplate("Pile Money", 0, false);
    auto* pile = MakeContainer<MoneyContainerR>(id, itemTmpl, 2, 2, at);
    pile->defaultMoney = defaultMoney;
    auto* box = pile->gameObject()->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    // Activation comes last: the default count and the collider must be in place before the pile
    // starts and lays out its items.
    pile->gameObject()->SetActive(true);
    return pile;
  }
  // Reads the profile and not the pile. The default of -1 keeps a saved 0 apart from a key that
  // was never written.
  int Waiting(const std::string& id) { return Store().GetInt(MoneyContainerR::MONEY_RECEIVE_KEY + id, -1); }
  // Items in flight are children of the player, so this counts them there; once back in the pool
  // they are inactive and drop out.
  int ItemsAt(Transform* parent) {
    int n = 0;
    for (Transform* t : parent->Children())
      if (t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<MoneyProductR>()) ++n;
    return n;
  }

  MoneyProductR* itemTmpl = nullptr;
};

TEST_F(MoneyPileTest, ANewPileLaysOutItsDefaultItemsAtTheFirstStartOnly) {
  PlayerR* player = MakePlayer();
  MoneyContainerR* pile = MakePile("pile1", 4);
  // The pile lays out its items at its start, which needs a frame after activation.
  Frames(1);
  EXPECT_EQ(pile->ProductCount(), 4);
  EXPECT_EQ(Store().GetInt(DataKeysR::GENERATE_FIRST_MONEY + "pile1", 0), 1);
  pile->OnPlayerEnter(player);
  EXPECT_EQ(pile->ProductCount(), 0);
  EXPECT_EQ(ItemsAt(player->transform()), 4) << "every item flies to the player";
  // 24 frames, long enough for every item to land.
  Seconds(0.4f);
  EXPECT_EQ(ItemsAt(player->transform()), 0) << "and goes back to the pool on landing";
  EXPECT_EQ(Store().GetInt(DataKeysR::PRODUCT_COUNT + "pile1", -1), 0);
  EXPECT_EQ(DataManagerR::Coin(), 0) << "these items carry no value of their own";
  // The next start: the pile stays empty.
  world.Destroy(pile->gameObject());
  // Lets the destroyed pile go before a second one with the same id is made. The store stays, with
  // the first-fill flag at 1 and the count at 0, so the default of 4 is not laid out again.
  Frames(1);
  MoneyContainerR* again = MakePile("pile1", 4);
  Frames(1);
  EXPECT_EQ(again->ProductCount(), 0);
}

TEST_F(MoneyPileTest, SteppingOnAPilePaysItsWholeWaitingSumInOneFlight) {
  Hud hud = MakeHud();
  PlayerR* player = MakePlayer();
  MoneyContainerR* pile = MakePile("counter pile", 0);
  Frames(1);
  for (int money : {100, 250, 40}) pile->AddMoney(money);
  EXPECT_EQ(pile->MoneyReceived(), 390);
  EXPECT_EQ(Waiting("counter pile"), 390);
  pile->OnPlayerEnter(player);
  EXPECT_EQ(hud.inventory->PendingFlights(), 1u);
  EXPECT_EQ(hud.inventory->PendingMoney(), 390);
  EXPECT_EQ(hud.Flying(), 5);
  EXPECT_EQ(DataManagerR::Coin(), 0);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 390);
  EXPECT_EQ(Waiting("counter pile"), 0);
  // Stepping on it again with nothing waiting pays nothing more.
  pile->OnPlayerEnter(player);
  EXPECT_EQ(hud.Flying(), 0);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 390);
}

TEST_F(MoneyPileTest, TheCollectEventNeedsAStackOfMoneyStackToBonusItems) {
  auto* tuning = world.CreateGameObject("Tuning")->AddComponent<AquariumRemoteDataManagerR>();
  // With a threshold of 3, two items raise no event, three raise one, and five also raise one: the
  // event comes once per collection, not once per item or per full three.
  tuning->MoneyStackToBonus = 3;
  PlayerR* player = MakePlayer();
  int collected = 0;
  Subscription s = MoneyContainerR::OnCollectMoney.Listen([&] { ++collected; });
  const struct {
    int items;
    int events;
  } cases[] = {{2, 0}, {3, 1}, {5, 1}};
  int k = 0;
  for (const auto& c : cases) {
    // A new id for each case, since a pile lays out its default items only at the first start
    // recorded for its id.
    MoneyContainerR* pile = MakePile("bonus" + std::to_string(k++), c.items);
    Frames(1);
    // Cleared right before the collection, so each case counts its own events only.
    collected = 0;
    pile->OnPlayerEnter(player);
    EXPECT_EQ(collected, c.events) << c.items << " items";
  }
}

TEST_F(MoneyPileTest, MoneyAddedWhileThePlayerStandsThereWaitsForTheNextArrival) {
  MakeHud();
  PlayerR* player = MakePlayer({20, 0, 0});
  MoneyContainerR* pile = MakePile("shop pile", 0);
  pile->AddMoney(60);
  Frames(2);
  player->transform()->SetPosition({0, 0, 0});  // walks onto the pile
  Seconds(0.2f);
  EXPECT_EQ(Waiting("shop pile"), 60) << "kept until the coins land";
  pile->AddMoney(90);  // a buyer pays while the player stands there
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 60);
  EXPECT_EQ(Waiting("shop pile"), 90);
  player->transform()->SetPosition({20, 0, 0});
  Seconds(1);
  player->transform()->SetPosition({0, 0, 0});
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 150);
  EXPECT_EQ(Waiting("shop pile"), 0);
}

TEST_F(MoneyPileTest, TheFirstStacksPayWhatTheyShowOnce) {
  Hud hud = MakeHud();
  PlayerR* player = MakePlayer();
  MoneyContainerR* pile = MakePile("first pile", 6);
  pile->defaultMoneyValue = 10;
  Frames(1);
  EXPECT_EQ(pile->ProductCount(), 6);
  EXPECT_EQ(Waiting("first pile"), 60);
  pile->OnPlayerEnter(player);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 60);
  EXPECT_EQ(DataManagerR::CoinEarned(), 60);
  EXPECT_EQ(Waiting("first pile"), 0);
  // The next start lays nothing out and adds nothing.
  world.Destroy(pile->gameObject());
  Frames(1);
  MoneyContainerR* again = MakePile("first pile", 6);
  again->defaultMoneyValue = 10;
  Frames(1);
  EXPECT_EQ(again->ProductCount(), 0);
  EXPECT_EQ(Waiting("first pile"), 0);
  EXPECT_EQ(hud.inventory->PendingMoney(), 0);
}

// Every frame of the flight, what a kill would leave in the store: the coins and the pile's amount
// add up to the whole sum, and it moves from one to the other in one save.
TEST_F(MoneyPileTest, ThePilesAmountSurvivesAKillDuringTheFlight) {
  Hud hud = MakeHud();
  PlayerR* player = MakePlayer();
  MoneyContainerR* pile = MakePile("kill pile", 0);
  Frames(1);
  pile->AddMoney(390);
  pile->OnPlayerEnter(player);
  int framesInFlight = 0;
  while (hud.inventory->PendingFlights() > 0 && framesInFlight < 600) {
    Frames(1);
    ++framesInFlight;
    const int coin = Store().GetInt(SaveStoreKeysR::COIN, 0);
    ASSERT_EQ(coin + Waiting("kill pile"), 390) << "frame " << framesInFlight;
  }
  EXPECT_GT(framesInFlight, 30) << "the coins take their time";
  EXPECT_EQ(DataManagerR::Coin(), 390);
  EXPECT_EQ(Waiting("kill pile"), 0);
  // Stepping on it again while coins are on their way pays only what came since.
  pile->AddMoney(50);
  pile->OnPlayerEnter(player);
  EXPECT_EQ(pile->MoneyToPay(), 0) << "50 on its way";
  pile->AddMoney(20);
  EXPECT_EQ(pile->MoneyToPay(), 20);
  pile->OnPlayerEnter(player);
  EXPECT_EQ(hud.inventory->PendingMoney(), 70);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 460);
  EXPECT_EQ(Waiting("kill pile"), 0);
}

// The coins still credit the pile's amount once when the pile is gone before they land.
TEST_F(MoneyPileTest, APileGoneMidFlightStillGivesUpItsAmountOnce) {
  MakeHud();
  PlayerR* player = MakePlayer();
  MoneyContainerR* pile = MakePile("gone pile", 0);
  Frames(1);
  pile->AddMoney(120);
  pile->OnPlayerEnter(player);
  Seconds(0.3f);
  world.Destroy(pile->gameObject());
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 120);
  EXPECT_EQ(Waiting("gone pile"), 0);
}

// Unlike pile items, floor money carries its own value, here 100, and its own trigger, so touching
// it pays without a pile or a HUD.
TEST_F(MoneyPileTest, FloorMoneyIsTakenOnceUntilThePoolHandsItOutAgain) {
  MoneyProductR* tmpl = MakeItemTemplate("Floor Money", 100, true);
  PlayerR* player = MakePlayer({20, 0, 0});
  auto* item = pool->Spawn(tmpl, Vector3(0, 0, 0));
  ASSERT_NE(item, nullptr);
  item->Init({0, 0, 0}, {0, 0, 0});
  Frames(2);
  player->transform()->SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(DataManagerR::Coin(), 100);
  // The coins are already paid while the item still flies. Its collider is therefore off from the
  // touch on, or a second contact during the flight would pay again.
  EXPECT_EQ(item->transform()->Parent(), player->transform());
  EXPECT_FALSE(item->trigger->MainCollider()->enabled()) << "off from the first touch";
  // Standing there, and walking out and back in while it flies, takes nothing more.
  player->transform()->SetPosition({20, 0, 0});
  Frames(2);
  player->transform()->SetPosition({0, 0, 0});
  Seconds(1);
  EXPECT_EQ(DataManagerR::Coin(), 100);
  EXPECT_TRUE(item->IsInPool());
  // Handed out again, it can be taken again.
  player->transform()->SetPosition({20, 0, 0});
  Frames(2);
  auto* again = pool->Spawn(tmpl, Vector3(0, 0, 0));
  // The pool hands out the same object. Init is not called this time, so the collider must be
  // switched on again by the spawn itself.
  EXPECT_EQ(again, item);
  EXPECT_TRUE(again->trigger->MainCollider()->enabled());
  player->transform()->SetPosition({0, 0, 0});
  Seconds(1);
  EXPECT_EQ(DataManagerR::Coin(), 200);
  // Nothing was spent, so the lifetime total equals the balance: two pickups of 100.
  EXPECT_EQ(DataManagerR::CoinEarned(), 200);
}

}  // namespace
}  // namespace moneytest
