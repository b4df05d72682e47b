// A container's tutorial: it begins when an item comes into the container and is done when the
// player takes one.
#include "game/facilities/DynamicPositionProductContainerR.h"
#include "game/tutorial/TutorialR.h"
#include "tests/game/money/MoneyFixture.h"

namespace moneytest {
namespace {

TEST_F(MoneyFixture, AContainersTutorialBeginsWithAnItemAndIsDoneWhenOneIsTaken) {
  ProductR* tmpl = MakeItemTemplate<ProductR>("Fish Product", 0, false);
  auto* box = MakeContainer<DynamicPositionProductContainerR>("box", tmpl, 2, 3, {0, 0, 0});
  GameObject* g = world.CreateGameObject("Take Tutorial");
  g->AddComponent<DataIdentifierR>()->UniqueID = "take";
  auto* take = g->AddComponent<TutorialR>();
  box->popTutorial = take;
  box->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(take->IsBegan());
  ASSERT_NE(box->GenerateObject(), nullptr);
  EXPECT_TRUE(take->IsBegan());
  EXPECT_FALSE(take->IsCompleted());
  ASSERT_EQ(box->PopLastObjects(1).size(), 1u);
  EXPECT_TRUE(take->IsCompleted());
}

}  // namespace
}  // namespace moneytest
