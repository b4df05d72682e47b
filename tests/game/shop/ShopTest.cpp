// The equipment shop and the model screen over the game's catalogs: which of a row's elements
// shows in each state, buying with and without enough collectibles, the change of the model in
// use reaching both rows, a tank model's capacity, the shop's seen flag and the links between
// the shop screens.
#include <ostream>
#include <string>

#include "game/profile/ModelDataR.h"
#include "game/shop/ModelShop.h"
#include "game/shop/PetShop.h"
#include "game/shop/ShopLinkR.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

// The tests open a shop screen, find a row by its record's ID and press the row's buttons, then
// compare what the row shows with the record, the player's collection and the saved prefs. The hat
// and tank screens share one row type, so Row and State serve both. State turns the visibility of
// a row's four elements into one word, which lets a test compare the whole row at once. A screen
// must be open before Row can find anything on it.
class ShopTest : public ShopFixture {
 protected:
  // Only rows in use and visible count, so a record that belongs to a tab not selected gives null.
  // The tab test relies on this to show that the list has changed.
  ModelItemR* Row(ModelListGUIR& screen, const std::string& id) {
    if (!screen.listModel) return nullptr;
    for (ModelItemR* row : screen.listModel->UsingItems())
      if (row->HoldingData && row->HoldingData->ID == id && Shown(row)) return row;
    return nullptr;
  }
  // "lock", "buy", "use" or "using": what the row shows (several joined by '+').
  static std::string State(const ModelItemR& row) {
    std::string s;
    // Names are added in a fixed order. If two elements showed by mistake, the result would be
    // "lock+buy", say, and match no single expected word; a row showing none of them gives an
    // empty string.
    auto add = [&s](bool on, const char* what) {
      if (on) s += (s.empty() ? "" : "+") + std::string(what);
    };
    add(Shown(row.lockGroup.Get()), "lock");
    add(Shown(row.buyButton.Get()), "buy");
    add(Shown(row.useButton.Get()), "use");
    add(Shown(row.usingGroup.Get()), "using");
    return s;
  }
};

struct StateCase {
  bool unlocked, owned, inUse;
  const char* shows;
};

void PrintTo(const StateCase& c, std::ostream* os) {
  *os << (c.unlocked ? "unlocked" : "locked") << (c.owned ? ", owned" : "") << (c.inUse ? ", in use" : "");
}

// ShopTest already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class ItemStates : public ShopTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ItemStates, FollowTheRecordsSavedState) {
  const StateCase& c = GetParam();
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  ASSERT_NE(shop, nullptr);
  ModelItemR* row = Row(*shop, "hat_captain");
  ASSERT_NE(row, nullptr);
  ModelDataR* cap = row->HoldingData;
  cap->SetIsUnlocked(c.unlocked);
  cap->SetIsOwned(c.owned);
  // A catalog keeps one ID in use, so "not in use" is set up by naming another hat.
  cap->Manager->SetUsingModelID(c.inUse ? "hat_captain" : "hat_straw");
  // The record was changed directly and not through the row's buttons, so the row is told to read
  // its state again before it is checked.
  row->ResetStates();
  EXPECT_EQ(State(*row), c.shows);
}

// An owned record not unlocked (no chain does that, but a save can) shows only its lock.
INSTANTIATE_TEST_SUITE_P(Shop, ItemStates,
                         ::testing::Values(StateCase{false, false, false, "lock"}, StateCase{false, true, true, "lock"},
                                           StateCase{true, false, false, "buy"}, StateCase{true, false, true, "buy"},
                                           StateCase{true, true, false, "use"}, StateCase{true, true, true, "using"}));

TEST_F(ShopTest, TooFewItemsBuyNothingAndOpenTheOfferOfMore) {
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  ASSERT_NE(shop, nullptr);
  ModelItemR* cap = Row(*shop, "hat_captain");
  ASSERT_NE(cap, nullptr);
  MarinerDataR* starfish = Mariner("starfish");
  ASSERT_EQ(cap->HoldingData->BuyRequirement.Data->ID, "starfish");
  const int price = cap->HoldingData->BuyRequirement.Quantity;
  // One short of the price, whatever the catalog asks, so the press has to fail and leave these
  // items untouched.
  player->Collect(starfish, price - 1);
  cap->buyButton->Press();
  EXPECT_FALSE(cap->HoldingData->IsOwned());
  EXPECT_EQ(player->GetCollectionQuantity(starfish), price - 1);
  EXPECT_EQ(cap->HoldingData->Manager->UsingModelID(), "hat_straw");
  EXPECT_EQ(State(*cap), "buy");
  ASSERT_EQ(offer->offers.size(), 1u);
  // The recorder joins the text arguments of the opening call with spaces, so this one string
  // checks both the title and the amount.
  EXPECT_EQ(offer->offers[0], "More Starfish x10");
  // Taking the offer fills the collection; the next tap buys.
  ASSERT_TRUE(offer->result);
  // Passing true plays the part of a player who takes the offer. The assert before it matters,
  // because calling an empty std::function throws.
  offer->result(true);
  cap->buyButton->Press();
  EXPECT_TRUE(cap->HoldingData->IsOwned());
  // The player held price - 1, the offer added 10 and the purchase took the price, which leaves 9
  // for any price.
  EXPECT_EQ(player->GetCollectionQuantity(starfish), 9);
}

TEST_F(ShopTest, BuyingAHatWearsItAndUsingAnotherUpdatesBothRows) {
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  ASSERT_NE(shop, nullptr);
  ModelItemR* straw = Row(*shop, "hat_straw");
  ModelItemR* cap = Row(*shop, "hat_captain");
  ModelItemR* pirate = Row(*shop, "hat_pirate");
  ASSERT_TRUE(straw && cap && pirate);
  EXPECT_EQ(State(*straw), "using");
  EXPECT_EQ(State(*pirate), "lock");
  player->Collect(Mariner("starfish"), 30);
  cap->buyButton->Press();
  EXPECT_EQ(State(*cap), "using");
  EXPECT_EQ(State(*straw), "use");
  EXPECT_EQ(State(*pirate), "buy");  // owning the cap unlocks the next in the chain
  // 30 starfish were collected and the cap costs 25.
  EXPECT_EQ(player->GetCollectionQuantity(Mariner("starfish")), 5);
  // Hats and tank models share the key's first part; the catalog's name at the end keeps their
  // choices apart.
  EXPECT_EQ(prefs->GetString("USING_TANK_MODEL_IDAllHats", ""), "hat_captain");
  // The straw hat was in use at the start, so it is already owned and can be put back on without a
  // purchase.
  straw->useButton->Press();
  EXPECT_EQ(State(*straw), "using");
  EXPECT_EQ(State(*cap), "use");
}

TEST_F(ShopTest, ABoughtTankModelSetsEveryTanksCapacity) {
  auto* models = Open<ModelGUIR>(GuiNameR::Model);
  ASSERT_NE(models, nullptr);
  ModelItemR* coral = Row(*models, "tank_coral");
  ASSERT_NE(coral, nullptr);
  // Rows hold the general model record, while Capacity belongs to the tank kind, hence the cast
  // and the check on it.
  auto* record = dynamic_cast<TankModelDataR*>(coral->HoldingData);
  ASSERT_NE(record, nullptr);
  std::vector<int> told;
  // Every value sent is kept, so comparing with a list of one shows that the change was announced
  // once and with the new capacity.
  engine::Subscription sub = DataManagerR::OnChangeTankCapacity.Listen([&](int c) { told.push_back(c); });
  EXPECT_EQ(DataManagerR::TankCapacity(), 10);
  player->Collect(record->BuyRequirement.Data.Get(), record->BuyRequirement.Quantity);
  coral->buyButton->Press();
  EXPECT_EQ(DataManagerR::TankCapacity(), record->Capacity);
  EXPECT_EQ(told, std::vector<int>{record->Capacity});
  EXPECT_EQ(prefs->GetString("USING_TANK_MODEL_IDAllTankModels", ""), "tank_coral");
  EXPECT_EQ(State(*coral), "using");
  // Going back to the classic look keeps the capacity bought.
  Row(*models, "tank_classic")->useButton->Press();
  EXPECT_EQ(DataManagerR::TankCapacity(), record->Capacity);
}

TEST_F(ShopTest, TheModelScreensTabsAreTheirCatalogsInOrder) {
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  auto* models = Open<ModelGUIR>(GuiNameR::Model);
  ASSERT_TRUE(shop && models);
  ASSERT_EQ(shop->tabs.size(), 2u);
  // Pointers are compared, so a tab must hold the profile's own catalog and not an equal copy.
  EXPECT_EQ(shop->tabs[0]->Data, profile->AllHatDatas.get());
  EXPECT_EQ(shop->tabs[1]->Data, profile->AllBagDatas.get());
  ASSERT_EQ(models->tabs.size(), 2u);
  EXPECT_EQ(models->tabs[0]->Data, profile->AllTankModelDatas.get());
  EXPECT_EQ(models->tabs[1]->Data, profile->AllStatueModelDatas.get());
  // No frame runs between the click and the lookups, so the list has to be refilled within the
  // click itself.
  models->tabs[1]->OnClick();
  EXPECT_NE(Row(*models, "statue_anchor"), nullptr);
  EXPECT_EQ(Row(*models, "tank_classic"), nullptr);
}

TEST_F(ShopTest, OpeningTheShopOnceMarksItSeenForGood) {
  EXPECT_FALSE(ShopGUIR::IsShowed());
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(ShopGUIR::IsShowed());
  EXPECT_EQ(prefs->GetInt(ShopGUIR::IS_SHOWED_KEY, 0), 1);
  shop->Close();
  Seconds(0.5f);
  EXPECT_TRUE(ShopGUIR::IsShowed());
}

TEST_F(ShopTest, ALinkClosesItsScreenAndOpensTheOther) {
  auto* shop = Open<ShopGUIR>(GuiNameR::Shop);
  ASSERT_NE(shop, nullptr);
  engine::GameObject* link = nullptr;
  // A link is picked by both its destination and the screen it closes, since another screen may
  // hold a link to the pets too.
  for (ShopLinkR* l : world.FindObjectsOfType<ShopLinkR>())
    if (l->guiName == GuiNameR::Pet && l->closeScreen.Get() == shop) link = l->gameObject();
  ASSERT_NE(link, nullptr);
  link->GetComponent<engine::Button>()->Press();
  Seconds(0.5f);
  EXPECT_FALSE(shop->gameObject()->ActiveSelf());
  auto* pets = dynamic_cast<PetGUIR*>(gui->GetGUI(GuiNameR::Pet));
  ASSERT_NE(pets, nullptr);
  EXPECT_TRUE(pets->IsCountedOpen());
}

}  // namespace
