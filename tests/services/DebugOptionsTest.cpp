// The debug console's page in the real game: each action does what its button says, and the
// capture tools write PNG files inside the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/GameManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/screens/InventoryGUIR.h"
#include "services/debug/SROptions.h"
#include "tests/services/GameOnProfile.h"

namespace {

class DebugOptions : public servicestest::GameOnProfile {
 protected:
  // Boots into the map, with the frame drawn offscreen when `drawn`.
  void BootToMap(bool drawn = false) {
    // The consent has to be on disk before Launch, because the game reads the profile when it
    // starts and an open popup would hold the boot.
    AnswerConsentBeforehand();
    // Launch runs this callback before it builds the game, so the screenshot request is already
    // among the options the game is made with.
    Launch([&](app::Options& o) {
      if (drawn) o.screenshot = app::ScreenshotRequest{dir + "/unused.png", 1e6f};
    });
    for (int i = 0; i < static_cast<int>(12 / kStep) && !InMap(); ++i) game->Step(kStep);
    ASSERT_TRUE(InMap());
    StepSeconds(2);
  }
  bool InMap() { return game->world().GetService<engine::SceneManager>()->GetActiveScene().name == "Map 0"; }
  SROptions& Options() { return SROptions::Of(game->world()); }
  // Any name other than "pearl" reads the pipes. Call it only once the map is up, since it goes
  // through the map's manager and its player.
  int Carried(const char* which) {
    AquariumManagerR* map = AquariumManagerR::Ins();
    auto* player = dynamic_cast<PlayerR*>(map->Player());
    return player->GetCollectionQuantity(std::string(which) == "pearl" ? map->pearlData.Get() : map->pipeData.Get());
  }
};

TEST_F(DebugOptions, ThePageHoldsTheCheatsAndTheCaptureTools) {
  BootToMap();
  // Comparing whole vectors checks the order of the actions too, and an added or dropped action
  // fails here.
  EXPECT_EQ(Options().ActionNames(), (std::vector<std::string>{"AddMoney", "AddPearl", "AddPipe", "TestBreak",
                                                                "TurnOnCheat", "TakeScreenShot", "ExportTexture"}));
  EXPECT_FALSE(Options().Invoke("NoSuchAction"));
}

TEST_F(DebugOptions, MoneyPearlsAndPipes) {
  BootToMap();
  // The profile's starting amounts are read first, so the checks below measure what was added and
  // do not depend on what a new profile holds.
  const int coins = DataManagerR::Coin(), pearls = Carried("pearl"), pipes = Carried("pipe");
  ASSERT_TRUE(Options().Invoke("AddMoney"));
  ASSERT_TRUE(Options().Invoke("AddPearl"));
  ASSERT_TRUE(Options().Invoke("AddPipe"));
  StepSeconds(3);  // the coins fly to the coin bar first
  EXPECT_EQ(DataManagerR::Coin(), coins + 1000000);
  EXPECT_EQ(Carried("pearl"), pearls + 10000);
  EXPECT_EQ(Carried("pipe"), pipes + 10000);
}

TEST_F(DebugOptions, TestBreakBreaksOneTankOnlyWhileNoneIsBroken) {
  BootToMap();
  TankManagerR* tanks = TankManagerR::Ins();
  ASSERT_NE(tanks, nullptr);
  ASSERT_FALSE(tanks->Tanks().empty());
  // Unlocks the tanks up front, so that a locked one cannot be the reason nothing breaks; empty
  // entries are skipped.
  for (const auto& t : tanks->Tanks())
    if (t && !t->IsUnlocked()) t->Unlock();
  ASSERT_EQ(tanks->BrokenTank(), nullptr);
  ASSERT_TRUE(Options().Invoke("TestBreak"));
  FishTankR* broken = tanks->BrokenTank();
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->IsBroken());
  // The result of this second call is left open. What counts is that the same tank is still the
  // broken one.
  Options().Invoke("TestBreak");
  EXPECT_EQ(tanks->BrokenTank(), broken);
}

TEST_F(DebugOptions, TurnOnCheatPaysOutThroughTheCoinBarWhenTheNextMapStarts) {
  BootToMap();
  const int coins = DataManagerR::Coin();
  ASSERT_TRUE(Options().Invoke("TurnOnCheat"));
  EXPECT_TRUE(GameManagerR::Ins()->IsCheating);
  // The map is loaded over itself, so the scene is called "Map 0" before and after. Only the
  // change of manager instance shows that the new map has replaced the old one.
  AquariumManagerR* before = AquariumManagerR::Ins();
  GameManagerR::Ins()->LoadMap(0);
  for (int i = 0; i < static_cast<int>(12 / kStep) && AquariumManagerR::Ins() == before; ++i) game->Step(kStep);
  game->Step(kStep);  // the new map's first frame
  ASSERT_TRUE(InMap());
  ASSERT_NE(InventoryGUIR::Ins(), nullptr);
  // Right after the load the whole sum is pending and the balance has not moved; four seconds
  // later the balance has risen by exactly that sum.
  EXPECT_EQ(InventoryGUIR::Ins()->PendingMoney(), AquariumManagerR::CheatCoins) << "the coins fly to the bar first";
  EXPECT_EQ(DataManagerR::Coin(), coins);
  StepSeconds(4);
  EXPECT_EQ(DataManagerR::Coin(), coins + AquariumManagerR::CheatCoins);
  // Compared with the constant alone, not with an amount read before the reload as the coins are.
  EXPECT_EQ(Carried("pearl"), AquariumManagerR::CheatCollectibles);
}

TEST_F(DebugOptions, HoldingGAndPressingOneGrantsAMillionThroughTheCoinBar) {
  BootToMap();
  const int coins = DataManagerR::Coin();
  engine::Input& input = engine::Input::Of(game->world());
  // G gets a frame of its own before Alpha1 goes down, so it is already held in the frame that
  // sees the press. Both keys are released afterwards, so the chord is not left held during the
  // wait.
  input.QueueKey(engine::KeyCode::G, true);
  game->Step(kStep);
  input.QueueKey(engine::KeyCode::Alpha1, true);
  game->Step(kStep);
  input.QueueKey(engine::KeyCode::Alpha1, false);
  input.QueueKey(engine::KeyCode::G, false);
  game->Step(kStep);
  EXPECT_EQ(InventoryGUIR::Ins()->PendingMoney(), 1000000);
  EXPECT_EQ(DataManagerR::Coin(), coins);
  StepSeconds(3);
  EXPECT_EQ(DataManagerR::Coin(), coins + 1000000);
}

TEST_F(DebugOptions, CapturesAreWrittenInsideTheProfile) {
  // The captures need a drawn frame, so this test boots with offscreen drawing switched on.
  BootToMap(/*drawn=*/true);
  ASSERT_TRUE(Options().Invoke("TakeScreenShot"));
  ASSERT_TRUE(Options().Invoke("ExportTexture"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/SaveImages/SkinAvatar.png"));
  std::vector<std::string> shots;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/Screenshots")) shots.push_back(e.path().filename());
  // One call must leave exactly one file; its name is checked only by its prefix.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].rfind("Screenshot-", 0), 0u);
  // A PNG needs 8 bytes of signature, 25 of header chunk and 12 of end chunk, 45 in all, so more
  // than 100 bytes means there is image data too.
  EXPECT_GT(std::filesystem::file_size(dir + "/SaveImages/SkinAvatar.png"), 100u);
}

}  // namespace
