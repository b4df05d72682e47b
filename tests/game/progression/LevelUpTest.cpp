// The level-up popup: it shows the new level and creature, and on closing it offers more of that
// creature for its tank from the level the content sets, once however it is closed.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/AquariumRemoteDataManagerR.h"
#include "game/flow/Configs.h"
#include "game/progression/LevelUpGUIR.h"
#include "tests/game/facilities/TankFixture.h"

namespace {

class LevelUpTest : public TankFixture {
 protected:
  // The content is filled in before Build, and the popup is instantiated from its template
  // afterwards. A constructor can't hold a fatal assertion, so a failed load leaves popup null and
  // each test checks it first.
  LevelUpTest() {
    clown->Name = "Clownfish";
    clown->Price = 20;
    clown->Avatar = "Sprites/Mariner/clownfish";
    remote = Make<AquariumRemoteDataManagerR>("Remote");
    remote->LevelStartShowGetMoreFish = 2;
    tank = Tank("clown tank");
    auto* config = Make<TankManagerR>("Tank Manager");
    configs = std::make_shared<TankManagerConfigsR>();
    config->config = engine::AssetRef<TankManagerConfigsR>(configs);
    Build();
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("GUI/LevelUpGUI");
    EXPECT_NE(original, nullptr);
    popup = original ? world.Instantiate(*original)->GetComponent<LevelUpGUIR>() : nullptr;
    // The listener writes to offered through this. The subscription is declared after that vector,
    // so it is destroyed before it.
    offers = LevelUpGUIR::OnClosedCallback.Listen([this](MarinerDataR* data) { offered.push_back(data); });
    Frames(1);
  }

  // params lives on this stack frame, which lasts through the second of frames that gives the
  // popup time to open.
  void Open(int level, MarinerDataR* data) {
    const KeloExtension::GUI::GuiParams params{level, data};
    popup->Open(&params);
    Seconds(1);
  }

  AquariumRemoteDataManagerR* remote = nullptr;
  FishTankR* tank = nullptr;
  std::shared_ptr<TankManagerConfigsR> configs;
  LevelUpGUIR* popup = nullptr;
  std::vector<MarinerDataR*> offered;
  engine::Subscription offers;
};

TEST_F(LevelUpTest, TheGamesPopupShowsTheLevelAndTheCreature) {
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->levelText && popup->fishIconImage && popup->fishPriceText && popup->fishNameText) << "every field is wired";
  ASSERT_FALSE(popup->closeButtons.empty());
  Open(3, clown);
  EXPECT_TRUE(popup->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(popup->levelText->text(), "3");
  EXPECT_EQ(popup->fishNameText->text(), "Clownfish");
  EXPECT_EQ(popup->fishPriceText->text(), "20");
  EXPECT_NE(popup->fishIconImage->sprite(), nullptr) << "the creature's icon";
  EXPECT_TRUE(KeloExtension::GUI::BasePopupGUI::HasOpeningPopup());
}

struct CloseCase {
  int level;
  bool tankOfTheKind;
  bool offered;
};

class LevelUpCloseTest : public LevelUpTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LevelUpCloseTest, ClosingOffersMoreFishOnlyFromTheLevelAndForATankOfTheKind) {
  ASSERT_NE(popup, nullptr);
  const CloseCase c = GetParam();
  // The stranger has no tank here, so even a high enough level must give no offer for it.
  MarinerDataR* kind = c.tankOfTheKind ? clown : Kind("stranger");
  Open(c.level, kind);
  popup->Close();
  popup->Close();  // the backdrop as well as the button
  Seconds(1);
  EXPECT_FALSE(popup->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(KeloExtension::GUI::BasePopupGUI::HasOpeningPopup());
  // The whole list is compared, so a second offer from the second Close would fail just as a
  // missing one would.
  EXPECT_EQ(offered, c.offered ? std::vector<MarinerDataR*>{kind} : std::vector<MarinerDataR*>{});
  EXPECT_EQ(tank->FishCount(), 0) << "no offer screen in this game yet: nothing is given";
}

// The fixture starts offers at level 2. Level 1 is just below, 2 shows that the bound is
// inclusive, 5 is well above, and the last case has the level but no tank for the kind.
INSTANTIATE_TEST_SUITE_P(Cases, LevelUpCloseTest,
                         ::testing::Values(CloseCase{1, true, false}, CloseCase{2, true, true}, CloseCase{5, true, true},
                                           CloseCase{5, false, false}));

TEST_F(LevelUpTest, OpeningWithoutACreatureShowsTheLevelAndWarns) {
  ASSERT_NE(popup, nullptr);
  // Only the level is passed, which the Open helper can't do. Calling the popup directly also
  // means no frame runs before the texts are read, so its Open has to set them itself.
  const KeloExtension::GUI::GuiParams params{4};
  popup->Open(&params);
  EXPECT_EQ(popup->levelText->text(), "4");
  EXPECT_EQ(popup->fishNameText->text(), "");
  EXPECT_EQ(quiet.Count("opened without a creature"), 1u);
  popup->Close();
  Seconds(1);
  // Level 4 is past the start level of 2, so it is the missing creature that keeps the list empty.
  EXPECT_TRUE(offered.empty());
}

}  // namespace
