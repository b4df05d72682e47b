// The pet popup over the game's pet catalog: the ads towards a pet and their label, buying one
// with collectibles or failing to, and choosing an unlocked one.
#include <ostream>
#include <string>
#include <vector>

#include "game/shop/PetShop.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

// These tests open the pet popup on the fixture's world, look a row up by its pet's ID and press
// that row's buttons as a player would. The outcome is then read from the pet's record, from the
// saved prefs and from the popup, which a successful choice closes. OpenPets has to come before
// Row, because Row finds only rows that are visible on the open popup. The label rule is checked
// apart from the screen, through the static WatchText.
class PetShopTest : public ShopFixture {
 protected:
  // Gives null when the popup is absent, has no list, or shows no visible row for the ID, so
  // callers assert on the result before using it.
  PetItemR* Row(const std::string& id) {
    auto* popup = dynamic_cast<PetGUIR*>(gui->GetGUI(GuiNameR::Pet));
    if (!popup || !popup->pets) return nullptr;
    for (PetItemR* row : popup->pets->UsingItems())
      if (row->HoldingData && row->HoldingData->ID == id && Shown(row)) return row;
    return nullptr;
  }
  PetGUIR* OpenPets() { return Open<PetGUIR>(GuiNameR::Pet); }
  std::string UsingPet() const { return prefs->GetString("USING_PET_ID", ""); }
};

TEST_F(PetShopTest, ThreeAdsCountZeroOneFreeAndTheThirdEquipsThePet) {
  Ads();
  PetGUIR* popup = OpenPets();
  ASSERT_NE(popup, nullptr);
  PetItemR* penguin = Row("penguin");
  ASSERT_NE(penguin, nullptr);
  ASSERT_EQ(penguin->HoldingData->TotalWatchCount, 3);
  int changes = 0;
  // Listening starts after the popup is open, so the count of 1 at the end covers only the change
  // made by the ads.
  engine::Subscription sub = ListPetDataR::OnChangeUsingPet.Listen([&] { ++changes; });
  // "Free" shows while one ad is still owed, as the label has always read.
  std::vector<std::string> labels{penguin->watchText->text()};
  for (int i = 0; i < 2; ++i) {
    WatchAd(*penguin->watchButton);
    labels.push_back(penguin->watchText->text());
    EXPECT_FALSE(penguin->HoldingData->IsUnlocked()) << "after ad " << i + 1;
    EXPECT_TRUE(Shown(penguin->watchButton.Get()));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0/3", "1/3", "Free"}));
  EXPECT_EQ(UsingPet(), "");
  WatchAd(*penguin->watchButton);
  EXPECT_TRUE(penguin->HoldingData->IsUnlocked());
  // The count is read back from the prefs, under a key ending in the pet's ID, to show that it is
  // saved and not only held by the record.
  EXPECT_EQ(prefs->GetInt("PET_WATCH" + penguin->HoldingData->ID, 0), 3);
  EXPECT_EQ(UsingPet(), "penguin");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(popup->IsCountedOpen());  // the choice closes the popup
}

struct LabelCase {
  int watched, total;
  const char* label;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.watched << " of " << c.total << " watched"; }
class WatchLabels : public ::testing::TestWithParam<LabelCase> {};
TEST_P(WatchLabels, ReadFreeFromTheLastAdOn) {
  // "Free" stands when total minus watched is 1: 3 of 5 leaves two ads and reads "3/5", 4 of 5
  // leaves one and reads "Free". A pet that needs a single ad therefore reads "Free" from the
  // start, at 0 of 1.
  EXPECT_EQ(PetItemR::WatchText(GetParam().watched, GetParam().total), GetParam().label);
}
INSTANTIATE_TEST_SUITE_P(Pets, WatchLabels,
                         ::testing::Values(LabelCase{0, 2, "0/2"}, LabelCase{1, 2, "Free"}, LabelCase{0, 5, "0/5"}, LabelCase{3, 5, "3/5"},
                                           LabelCase{4, 5, "Free"}, LabelCase{0, 1, "Free"}));

TEST_F(PetShopTest, BuyingAPetWithTooFewItemsOffersMoreAndEnoughEquipsIt) {
  PetGUIR* popup = OpenPets();
  ASSERT_NE(popup, nullptr);
  PetItemR* crab = Row("hermit_crab");
  ASSERT_NE(crab, nullptr);
  const auto& price = crab->HoldingData->BuyRequirement;
  // One item short of the price, so the first press must fail. The single item added later makes
  // the sum exact, which is why nothing is left after the purchase.
  player->Collect(Mariner(price.Data->ID), price.Quantity - 1);
  crab->buyButton->Press();
  EXPECT_FALSE(crab->HoldingData->IsUnlocked());
  EXPECT_EQ(offer->offers.size(), 1u);
  EXPECT_TRUE(popup->IsCountedOpen());
  player->Collect(Mariner(price.Data->ID), 1);
  crab->buyButton->Press();
  EXPECT_TRUE(crab->HoldingData->IsUnlocked());
  EXPECT_EQ(player->GetCollectionQuantity(Mariner(price.Data->ID)), 0);
  EXPECT_EQ(UsingPet(), "hermit_crab");
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsCountedOpen());
}

TEST_F(PetShopTest, AnUnlockedPetIsChosenWithItsUseButtonAndTheOtherRowsFollow) {
  ListPetDataR& pets = *profile->AllPetDatas;
  // With every pet unlocked, neither the ad button nor the buy button has a reason to show on
  // either row.
  for (const auto& p : pets.Pets) p->SetIsUnlocked(true);
  pets.SetUsingPetID("sea_otter");
  OpenPets();
  PetItemR* otter = Row("sea_otter");
  PetItemR* seal = Row("baby_seal");
  ASSERT_TRUE(otter && seal);
  EXPECT_TRUE(Shown(otter->usingGroup.Get()));
  EXPECT_FALSE(Shown(otter->useButton.Get()));
  EXPECT_FALSE(Shown(otter->watchButton.Get()) || Shown(otter->buyButton.Get()));
  seal->useButton->Press();
  EXPECT_EQ(UsingPet(), "baby_seal");
  // Choosing a pet closes the popup, and Shown would then be false for everything under it.
  // ActiveSelf reads each element's own switch, whatever its parents do.
  EXPECT_TRUE(otter->useButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(otter->usingGroup->ActiveSelf());
  EXPECT_TRUE(seal->usingGroup->ActiveSelf());
}

}  // namespace
