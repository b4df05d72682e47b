// The bonus manager's offers: when the full bag brings the glass tank, when a money pile brings
// more money, and what each offer hands its popup.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/gui/GUIController.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Constants.h"
#include "game/profile/BagDataR.h"
#include "tests/game/bonus/BonusFixture.h"

namespace {

// A popup that only remembers how it was opened.
class RecordingPopup : public KeloExtension::GUI::BasePopupGUI {
 public:
  // The base call keeps the popup counted as open, which CloseAll and the offers' check for other
  // popups depend on. The parameters are copied because the caller's may be gone when a test reads
  // them; null leaves an empty list.
  void Open(const KeloExtension::GUI::GuiParams* params) override {
    BasePopupGUI::Open(params);
    ++opened;
    last = params ? *params : KeloExtension::GUI::GuiParams{};
  }
  int opened = 0;
  KeloExtension::GUI::GuiParams last;
};

class BonusOffersTest : public BonusFixture {
 protected:
  // The order matters: the delays, the popups and the player exist before the manager goes active,
  // and the manager's object is held inactive until its configs are set. The closing frame lets it
  // start, so the tests measure their delays from here.
  BonusOffersTest() {
    remote = world.CreateGameObject("Remote")->AddComponent<AquariumRemoteDataManagerR>();
    remote->TimeDelayGetGlassTank = 120;
    remote->TimeDelayBonusMoney = 90;
    remote->CollectMoneyBonusPercent = 0.5f;
    auto* gui = world.CreateGameObject("GUI")->AddComponent<KeloExtension::GUI::GUIController>();
    coinReward = Popup(*gui, GuiNameR::CoinReward);
    bonusItem = Popup(*gui, GuiNameR::BonusItem);
    player = MakePlayer();
    glass = std::make_shared<BonusSpecialBagDataR>();
    glass->ID = "glass";
    glass->TypeID = "special_bag";
    configs = std::make_shared<BonusItemConfigsR>();
    configs->BonusGlassTank = engine::AssetRef<BonusItemDataR>(std::shared_ptr<BonusItemDataR>(glass));
    engine::GameObject* g = world.CreateGameObject("Bonus Manager");
    g->SetActive(false);
    manager = g->AddComponent<BonusItemManagerR>();
    manager->configs = engine::AssetRef<BonusItemConfigsR>(configs);
    g->SetActive(true);
    Frames(1);
  }
  RecordingPopup* Popup(KeloExtension::GUI::GUIController& gui, const std::string& name) {
    engine::GameObject* g = world.CreateGameObject(name, gui.transform());
    auto* popup = g->AddComponent<RecordingPopup>();
    // Registering the recorder under the screen's name makes the controller find it as already
    // instantiated, so no real screen is needed.
    gui.instantiatedGUIs[name] = popup;
    return popup;
  }
  // Two fish in a bag for two leave no room. The ASSERT leaves only this helper, not the test that
  // called it.
  void FillTheBag() {
    BagDataR* bag = player->MainBagData();
    ASSERT_NE(bag, nullptr);
    bag->SetCapacity(2);
    bag->Get(Kind("clownfish"), 2);
  }
  // Both arguments are null; the tests steer the offer through the bag and the clock alone.
  void Catch() { manager->OnPlayerCollect(nullptr, nullptr); }
  // Only popups that are open get closed, and the half second gives the closing time to finish
  // before the next step.
  void CloseAll() {
    for (RecordingPopup* p : {coinReward, bonusItem})
      if (p->IsCountedOpen()) p->Close();
    Seconds(0.5f);
  }

  AquariumRemoteDataManagerR* remote = nullptr;
  RecordingPopup* coinReward = nullptr;
  RecordingPopup* bonusItem = nullptr;
  PlayerR* player = nullptr;
  std::shared_ptr<BonusSpecialBagDataR> glass;
  std::shared_ptr<BonusItemConfigsR> configs;
  BonusItemManagerR* manager = nullptr;
};

TEST_F(BonusOffersTest, AFullBagOffersTheGlassTankOnlyAfterItsDelayTwoSecondsAfterTheCatch) {
  FillTheBag();
  Catch();
  Seconds(3);
  EXPECT_EQ(bonusItem->opened, 0) << "not before TimeDelayGetGlassTank from set-up";
  // 3 s and 118 s make 121 s, just past the delay of 120, so this catch is the first that may
  // bring an offer.
  Seconds(118);
  Catch();
  Seconds(1.9f);
  EXPECT_EQ(bonusItem->opened, 0) << "2 s after the catch, not at once";
  Seconds(0.2f);
  ASSERT_EQ(bonusItem->opened, 1);
  // any_cast needs the exact stored type, so this also pins that the offer passes a BonusItemDataR
  // pointer and not one to the derived class.
  EXPECT_EQ(std::any_cast<BonusItemDataR*>(bonusItem->last.at(0)), glass.get());
  CloseAll();
  Catch();
  Seconds(3);
  EXPECT_EQ(bonusItem->opened, 1) << "the delay counts again from the last offer";
  // From here the delay is over again, so what holds the offer back is first the open popup and
  // then the running glass tank.
  Seconds(120);
  coinReward->Open(nullptr);  // some other popup is up
  Catch();
  Seconds(3);
  EXPECT_EQ(bonusItem->opened, 1) << "never over another popup";
  CloseAll();
  // Remaining time on the record is enough to count as running; Bonus is not called.
  glass->SetTimeRemain(30);  // the glass tank already runs
  Seconds(120);
  Catch();
  Seconds(3);
  EXPECT_EQ(bonusItem->opened, 1);
}

TEST_F(BonusOffersTest, ABagWithRoomOffersNothing) {
  // 121 s is past the delay, so only the room left in the bag can be what stops the offer.
  Seconds(121);
  player->MainBagData()->SetCapacity(5);
  Catch();
  Seconds(3);
  EXPECT_EQ(bonusItem->opened, 0);
}

TEST_F(BonusOffersTest, AMoneyPileOffersHalfItsMoneyASecondLaterAtMostOncePerDelay) {
  // 91 s is past the delay of 90. The offer is then looked for at 0.9 s and at 1.1 s, on either
  // side of its one second.
  Seconds(91);
  manager->BonusMoney(1000);
  Seconds(0.9f);
  EXPECT_EQ(coinReward->opened, 0);
  Seconds(0.2f);
  ASSERT_EQ(coinReward->opened, 1);
  // The popup gets four values: the title first, the amount third and the callback for the ad's
  // result fourth.
  ASSERT_EQ(coinReward->last.size(), 4u);
  EXPECT_EQ(std::any_cast<std::string>(coinReward->last[0]), "More Coin");
  EXPECT_EQ(std::any_cast<std::string>(coinReward->last[2]), "+500");
  // Given a pointer, any_cast answers null for a wrong type instead of throwing, so a mismatch
  // fails this line alone.
  EXPECT_TRUE((std::any_cast<std::function<void(bool)>>(&coinReward->last[3])));
  CloseAll();
  manager->BonusMoney(1000);
  Seconds(2);
  EXPECT_EQ(coinReward->opened, 1) << "once per TimeDelayBonusMoney";
  Seconds(90);
  // A different sum shows that the amount is worked out anew for each offer: 400 at 0.5 gives
  // +200.
  manager->BonusMoney(400);
  Seconds(1.1f);
  ASSERT_EQ(coinReward->opened, 2);
  EXPECT_EQ(std::any_cast<std::string>(coinReward->last[2]), "+200");
}

TEST_F(BonusOffersTest, MoreCreaturesAreCollectedOnlyWhenTheAdHasPaid) {
  MarinerDataR* pearl = Kind("pearl");
  pearl->Name = "Pearl";
  // This offer has no delay: the popup is open as soon as the call returns, without a frame in
  // between.
  manager->GetMoreMariner(pearl, 10);
  ASSERT_EQ(coinReward->opened, 1);
  EXPECT_EQ(std::any_cast<std::string>(coinReward->last[0]), "More Pearl");
  EXPECT_EQ(std::any_cast<std::string>(coinReward->last[2]), "x10");
  auto result = std::any_cast<std::function<void(bool)>>(coinReward->last[3]);
  // The test calls the callback itself in place of the ad. False must add nothing, and true adds
  // the whole 10.
  result(false);
  EXPECT_EQ(player->GetCollectionQuantity(pearl), 0);
  result(true);
  EXPECT_EQ(player->GetCollectionQuantity(pearl), 10);
}

}  // namespace
