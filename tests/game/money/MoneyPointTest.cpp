// The money point: a level-scaled sum, five items flying to the player, and a cool-down.
#include "MoneyFixture.h"
#include "engine/render/TextMesh.h"
#include "game/facilities/MoneyGetPointR.h"

namespace moneytest {
namespace {

class MoneyPointTest : public MoneyFixture {
 protected:
  // Builds the point inactive and activates it last, so it reads its reward, cool-down and title
  // when everything is set. The items it sends are worth 0; the sum is paid through the inventory.
  MoneyGetPointR* MakePoint(Vector3 at = {0, 0, 0}) {
    GameObject* g = world.CreateGameObject("Money Point");
    g->SetActive(false);
    g->transform()->SetPosition(at);
    g->AddComponent<DataIdentifierR>()->UniqueID = "point";
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* p = g->AddComponent<MoneyGetPointR>();
    p->defaultUnlocked = true;
    p->baseMoneyReward = 20;
    p->timeCoolDown = 5;
    p->moneyTemplate = MakeItemTemplate("Point Money", 0, false);
    p->titleText = world.CreateGameObject("Title", g->transform())->AddComponent<TextMesh>();
    g->SetActive(true);
    return p;
  }
};

TEST_F(MoneyPointTest, PaysTheLevelTimesItsBaseAndComesBackAfterTheCoolDown) {
  DataManagerR::SetLevel(7);
  Hud hud = MakeHud();
  PlayerR* player = MakePlayer({20, 0, 0});
  MoneyGetPointR* point = MakePoint();
  Frames(2);
  // Level 7 times the base of 20.
  EXPECT_EQ(point->moneyReward, 140);
  EXPECT_EQ(point->titleText->text, "+140");
  player->transform()->SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_FALSE(point->gameObject()->ActiveSelf()) << "hidden once used";
  EXPECT_EQ(hud.inventory->PendingMoney(), 140);
  // Six frames at 0.05 s between items give time for at least two to set off.
  Seconds(0.1f);
  int flying = 0;
  for (Transform* t : player->transform()->Children())
    if (t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<MoneyProductR>()) ++flying;
  EXPECT_GE(flying, 2) << "items fly from the point to the player, 0.05 s apart";
  // The player must be gone before the point returns, or it would be used again at once and the
  // balance checks would mix two payments.
  player->transform()->SetPosition({20, 0, 0});  // walks off
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 140);
  // Counts inactive items under the pool, which is where they are parked after landing.
  int parked = 0;
  for (Transform* t : pool->transform()->Children())
    if (!t->gameObject()->ActiveSelf() && t->gameObject()->GetComponent<MoneyProductR>()) ++parked;
  EXPECT_EQ(parked, 5) << "five items flew, whatever the sum, and went back to the pool";
  // 2 + 6 + 120 + 150 = 278 frames, about 4.63 s since the contact, against a cool-down of 5 s.
  // The next 30 frames bring it to about 5.13 s. The countdown has to run on while the point's own
  // object is inactive.
  Seconds(2.5f);
  EXPECT_FALSE(point->gameObject()->ActiveSelf()) << "still cooling down at 4.6 s";
  Seconds(0.5f);
  EXPECT_TRUE(point->gameObject()->ActiveSelf());
  // A level-up raises the reward and its title.
  DataManagerR::Uplevel();
  // Level 8 times 20; the point follows the level without being used or rebuilt.
  EXPECT_EQ(point->moneyReward, 160);
  EXPECT_EQ(point->titleText->text, "+160");
  player->transform()->SetPosition({0, 0, 0});
  // Shorter than the cool-down, so the point pays once more and no further: 140 + 160 = 300.
  Seconds(3);
  EXPECT_EQ(DataManagerR::Coin(), 300);
}

}  // namespace
}  // namespace moneytest
