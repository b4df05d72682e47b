// The autopilot's choice of money: a pile pays only as the player steps onto it, so the pilot
// never waits on a pile it already stands in for money that landed there afterwards.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "tests/game/money/MoneyFixture.h"

namespace moneytest {
namespace {

class AutopilotMoneyTest : public MoneyFixture {
 protected:
  void SetUp() override {
    MakeHud();
    player = MakePlayer({20, 0, 0});
    player->IsActiving = true;
    pile = MakeContainer<MoneyContainerR>("counter pile", MakeItemTemplate("Pile Money", 0, false), 2, 2);
    auto* box = pile->gameObject()->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    pile->gameObject()->SetActive(true);
    pilot = &world.Emplace<app::Autopilot>(world);
    Frames(2);
  }
  // Puts the player at `x` and lets the pilot look again; the player stays where it was put.
  std::string GoalAt(float x) {
    player->transform()->SetPosition({x, 0, 0});
    Seconds(2 * app::Autopilot::kDecideEvery);
    return app::Autopilot::GoalName(pilot->goal());
  }

  PlayerR* player = nullptr;
  MoneyContainerR* pile = nullptr;
  app::Autopilot* pilot = nullptr;
};

TEST_F(AutopilotMoneyTest, MoneyThatLandsOnThePileUnderfootIsFetchedByComingBack) {
  pile->AddMoney(60);
  EXPECT_EQ(GoalAt(3), "collect money");  // in reach: it goes for the pile
  EXPECT_EQ(GoalAt(0), "wait");           // stepped on: paid, nothing else to do
  EXPECT_EQ(pile->MoneyToPay(), 0);  // its coins are on their way
  pile->AddMoney(90);  // a buyer pays while the player stands there
  EXPECT_NE(GoalAt(0), "collect money") << "standing on a pile never pays what came after";
  EXPECT_EQ(pile->MoneyToPay(), 90);
  EXPECT_EQ(GoalAt(3), "collect money");  // off it: back for the new money
  GoalAt(0);
  EXPECT_EQ(pile->MoneyToPay(), 0);
}

}  // namespace
}  // namespace moneytest
