// The coin bar: earned money flies in as coins and reaches the balance with the last of them,
// however the flight ends; the bar shakes when money is short.
#include <memory>

#include "MoneyFixture.h"
#include "engine/tween/Tweens.h"

namespace moneytest {
namespace {

struct FlightCase {
  int money;
  int icons;
};

class CoinFlightTest : public MoneyFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlightTest, FliesAtMostFiveCoinsAndCreditsOnTheLastArrival) {
  const FlightCase c = GetParam();
  Hud hud = MakeHud();
  Frames(1);
  EXPECT_EQ(hud.coinText->text(), "0");
  hud.inventory->EarnMoney(c.money);
  EXPECT_EQ(hud.Flying(), c.icons);
  EXPECT_EQ(hud.inventory->PendingMoney(), c.money);
  int frames = 0;
  while (hud.Flying() > 0 && frames++ < 300) {
    EXPECT_EQ(DataManagerR::Coin(), 0) << "credited before the last coin landed, frame " << frames;
    Frames(1);
  }
  EXPECT_EQ(hud.Flying(), 0);
  EXPECT_EQ(DataManagerR::Coin(), c.money);
  EXPECT_EQ(DataManagerR::CoinEarned(), c.money);
  EXPECT_EQ(hud.coinText->text(), std::to_string(c.money));
  EXPECT_EQ(hud.inventory->PendingFlights(), 0u);
  Seconds(1);
  EXPECT_EQ(DataManagerR::Coin(), c.money) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinFlightTest,
                         ::testing::Values(FlightCase{1, 1}, FlightCase{3, 3}, FlightCase{5, 5}, FlightCase{3000, 5}));

// How a flight can end early, and that each still pays exactly once.
enum class Cut { KillAll, KillAllCompleting, DestroyScreen, DestroyBar, Pause };

class CutFlightTest : public MoneyFixture, public ::testing::WithParamInterface<Cut> {};

TEST_P(CutFlightTest, AFlightCutShortStillCreditsOnce) {
  Hud hud = MakeHud();
  Frames(1);
  hud.inventory->EarnMoney(250);
  hud.inventory->EarnMoney(40);
  Seconds(0.5f);
  ASSERT_EQ(DataManagerR::Coin(), 0);
  switch (GetParam()) {
    case Cut::KillAll: Tweens::KillAll(false); break;  // what a map load does
    case Cut::KillAllCompleting: Tweens::KillAll(true); break;
    case Cut::DestroyScreen: world.Destroy(hud.root); break;  // a scene change
    case Cut::DestroyBar: world.Destroy(hud.bar->gameObject()); break;
    case Cut::Pause: world.Pause(true); break;  // the coins land later, the money is in now
  }
  if (GetParam() == Cut::Pause) {
    EXPECT_EQ(DataManagerR::Coin(), 290);
    world.Pause(false);
  }
  Frames(1);
  EXPECT_EQ(DataManagerR::Coin(), 290);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 290);
  EXPECT_EQ(DataManagerR::CoinEarned(), 290);
  if (GetParam() != Cut::DestroyScreen) {
    EXPECT_EQ(hud.inventory->PendingFlights(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutFlightTest,
                         ::testing::Values(Cut::KillAll, Cut::KillAllCompleting, Cut::DestroyScreen, Cut::DestroyBar, Cut::Pause));

// The game ends (a quit) while coins fly: the world goes, and the store keeps the money.
TEST(CoinFlightQuitTest, QuittingMidFlightKeepsTheMoney) {
  PrefsStore store;
  {
    struct Stage : MoneyFixture {
      explicit Stage(PrefsStore* s) : MoneyFixture(s) {}
      void TestBody() override {}
    } stage(&store);
    Hud hud = stage.MakeHud();
    stage.Frames(1);
    hud.inventory->EarnMoney(700);
    stage.Seconds(0.3f);
    ASSERT_EQ(store.GetInt(SaveStoreKeysR::COIN, 0), 0);
  }
  EXPECT_EQ(store.GetInt(SaveStoreKeysR::COIN, 0), 700);
  EXPECT_EQ(store.GetInt(SaveStoreKeysR::TOTAL_COIN_EARN, 0), 700);
}

TEST_F(MoneyFixture, NothingFliesForNoMoneyAndEarnWorksWithoutAScreen) {
  InventoryGUIR::Earn(30);  // no play screen: straight into the profile
  EXPECT_EQ(DataManagerR::Coin(), 30);
  Hud hud = MakeHud();
  Frames(1);
  hud.inventory->EarnMoney(0);
  hud.inventory->EarnMoney(-5);
  EXPECT_EQ(hud.Flying(), 0);
  EXPECT_EQ(hud.inventory->PendingFlights(), 0u);
  InventoryGUIR::Earn(20);  // through the screen now
  EXPECT_EQ(hud.Flying(), 5);
  Seconds(2);
  EXPECT_EQ(DataManagerR::Coin(), 50);
}

TEST_F(MoneyFixture, ShortOfMoneyShakesTheBarOnceUntilTheShakeEnds) {
  Hud hud = MakeHud();
  Frames(1);
  const Vector3 rest = hud.coinBar->transform()->LocalPosition();
  EXPECT_FALSE(DataManagerR::UseCoin(10));  // no coins: the warning
  ASSERT_TRUE(hud.coinBar->isPlayingWarning);
  const Tween first = hud.coinBar->warningTween;
  Frames(3);
  EXPECT_GT(glm::distance(hud.coinBar->transform()->LocalPosition(), rest), 0.5f) << "the bar shakes";
  Seconds(0.2f);
  const float elapsed = first.Elapsed();
  DataManagerR::OnWarningMoneyEvent();  // again during the shake: not restarted
  Frames(1);
  EXPECT_TRUE(first.IsActive());
  EXPECT_GT(first.Elapsed(), elapsed);
  Seconds(0.4f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(hud.coinBar->isPlayingWarning);
  EXPECT_LT(glm::distance(hud.coinBar->transform()->LocalPosition(), rest), 1e-3f) << "back in its place";
  DataManagerR::OnWarningMoneyEvent();  // the next warning plays again
  EXPECT_TRUE(hud.coinBar->isPlayingWarning);
  // A map load kills the shake midway: the bar returns and may warn again.
  Frames(5);
  Tweens::KillAll(false);
  EXPECT_FALSE(hud.coinBar->isPlayingWarning);
  EXPECT_LT(glm::distance(hud.coinBar->transform()->LocalPosition(), rest), 1e-3f);
}

}  // namespace
}  // namespace moneytest
