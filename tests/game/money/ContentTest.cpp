// The shipped money content: the play screen, the settings popup, the money items and pile, the
// money point and every creature's product load with what they need wired in.
#include "MoneyFixture.h"
#include "engine/ui/Button.h"
#include "foundation/gui/GUIAnim.h"
#include "engine/render/TextMesh.h"
#include "game/facilities/MoneyGetPointR.h"
#include "game/screens/PlayGUIR.h"
#include "game/screens/SettingGUIR.h"

namespace moneytest {
namespace {

using ContentTest = MoneyFixture;

// Looks only on the root object of the loaded template, so a component on a child comes back as
// null. A path that does not load is recorded as a failure here but does not stop the test, which
// is why callers assert on the result before using it.
template <class T>
T* LoadTemplate(const std::string& path) {
  GameObject* root = Resources::Load<GameObject>(path);
  EXPECT_NE(root, nullptr) << path;
  return root ? root->GetComponent<T>() : nullptr;
}

TEST_F(ContentTest, ThePlayScreenAndTheSettingsPopupAreWired) {
  auto* play = LoadTemplate<PlayGUIR>("GUI/" + GuiNameR::GamePlay);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->SettingButton && play->shopButton && play->dailyQuestButton && play->levelText && play->bonusItemParent);
  auto* inventory = play->GetComponent<InventoryGUIR>();
  ASSERT_NE(inventory, nullptr);
  ASSERT_TRUE(inventory->getMoneyBar && inventory->getMoneyPosition);
  EXPECT_TRUE(inventory->getMoneyBar->icon.Get()) << "the flying coins have a picture";
  auto* coinBar = play->gameObject()->GetComponentInChildren<CoinBarR>(true);
  ASSERT_NE(coinBar, nullptr);
  EXPECT_TRUE(coinBar->coinText);
  // The target has to be a direct child of the coin bar; unlike in MakeHud, the bar's own
  // transform would not pass here.
  EXPECT_EQ(inventory->getMoneyBar->destination->gameObject()->transform()->Parent(), coinBar->transform())
      << "coins fly into the coin bar";

  auto* settings = LoadTemplate<SettingGUIR>("GUI/" + GuiNameR::Setting);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->soundButton && settings->musicButton && settings->vibrateButton);
  // Asserted rather than expected, because the next lines index entries 0 and 1.
  ASSERT_EQ(settings->buttonSprites.size(), 2u);
  EXPECT_TRUE(settings->buttonSprites[0].Get() && settings->buttonSprites[1].Get());
  // Two entries holding the same picture would pass the check above, so they are compared as well.
  EXPECT_NE(settings->buttonSprites[0].Get(), settings->buttonSprites[1].Get());
  EXPECT_FALSE(settings->closeButtons.empty());
  EXPECT_NE(settings->GetComponent<KeloExtension::GUI::GUIAnim>(), nullptr);
}

TEST_F(ContentTest, MoneyItemsPileAndPointCarryTheirParts) {
  auto* floor = LoadTemplate<MoneyProductR>("Templates/MoneyProduct");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Value(), 100) << "a visitor's money";
  EXPECT_TRUE(floor->trigger);
  EXPECT_FALSE(floor->collectSound.empty());
  auto* stackItem = LoadTemplate<MoneyProductR>("Templates/MoneyStackItem");
  ASSERT_NE(stackItem, nullptr);
  EXPECT_EQ(stackItem->Value(), 0) << "a pile pays its waiting sum, not its items";
  // Both pointers are cast to the base class because a braced list in a range loop needs one
  // element type.
  for (ProductR* p : {static_cast<ProductR*>(floor), static_cast<ProductR*>(stackItem)}) {
    auto* motion = p->GetComponent<TransformerR>();
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->graphic);
  }
  auto* pile = LoadTemplate<MoneyContainerR>("Templates/MoneyPile");
  ASSERT_NE(pile, nullptr);
  // Compares pointers, not contents: the pile must refer to the very object that loading the
  // item's path returns.
  EXPECT_EQ(pile->productTemplate.Get(), stackItem);
  EXPECT_GE(pile->rowCount, 1);
  EXPECT_GE(pile->colCount, 1);
  EXPECT_NE(pile->GetComponent<BoxCollider>(), nullptr);
  // A pile that lays out no items needs no value for them. Otherwise the count times the value
  // becomes the waiting sum: 6 items at 10 leave 60 to collect.
  if (pile->defaultMoney > 0) {
    EXPECT_GT(pile->defaultMoneyValue, 0) << "the first stacks pay what they show";
  }
  // The waiting sum is saved under a key ending in the identifier, so one written into the
  // template would make its copies share a single saved amount.
  EXPECT_EQ(pile->GetComponent<DataIdentifierR>(), nullptr) << "each placed pile brings its own identifier";

  GameObject* money = Resources::Load<GameObject>("Templates/Map0/Money");
  ASSERT_NE(money, nullptr);
  auto* point = money->GetComponentInChildren<MoneyGetPointR>(true);
  ASSERT_NE(point, nullptr);
  EXPECT_GT(point->baseMoneyReward, 0);
  EXPECT_TRUE(point->moneyTemplate && point->titleText);
  // Unlike the pile template, this object has to carry its own identifier already.
  EXPECT_TRUE(DataIdentifierR::IsWellFormed(point->UniqueID()));
}

TEST_F(ContentTest, EveryCreatureHasAProductItem) {
  auto all = Resources::Load<ListMarinerDataR>("Datas/AllMariner");
  ASSERT_TRUE(all);
  // Without this an empty list would skip the loop and the test would pass having checked nothing.
  ASSERT_FALSE(all->Datas.empty());
  for (const auto& ref : all->Datas) {
    const MarinerDataR* m = ref.Get();
    // A failed assert leaves the whole test, so creatures after the first broken one go unchecked
    // in that run.
    ASSERT_NE(m, nullptr);
    auto* product = LoadTemplate<ProductR>(m->Product);
    ASSERT_NE(product, nullptr) << m->ID;
    // The price is held both in the creature's record and on its product template; changing one
    // without the other fails here.
    EXPECT_EQ(product->Value(), m->Price) << m->ID;
    auto* motion = product->GetComponent<TransformerR>();
    ASSERT_NE(motion, nullptr) << m->ID;
    EXPECT_TRUE(motion->graphic) << m->ID;
  }
}

}  // namespace
}  // namespace moneytest
