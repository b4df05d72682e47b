// Fifteen minutes of autoplay from a fresh profile: the pilot walks onto the upgrade station and
// buys upgrades with taps on the screen's rows, and the bag holds more than it did at the start;
// the hall's doors open for the visitors and close behind them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Game.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/facilities/DoorOpeningR.h"
#include "game/facilities/DoorSlidingR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/UpgradeDataR.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/MapBoot.h"

namespace {

TEST(UpgradeRun, FifteenMinutesOfAutoplayBuyUpgradesAtTheStationAndGrowTheBag) {
  char tmpl[] = "/tmp/upgrade-run-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ASSERT_TRUE(testsupport::AnswerConsent(dir));
  std::optional<app::Game> game;
  app::Options o;
  o.headless = true;
  o.profileDir = dir;
  o.autoplay = true;
  ASSERT_TRUE(testsupport::BootIntoMap(game, o, 1));
  PlayerR* player = game->world().FindObjectOfType<PlayerR>();
  ASSERT_TRUE(player && player->MainBagData());
  const int startCapacity = player->MainBagData()->Capacity();

  // The doors are the map's: a repair trip to the mini game unloads them, so they are found
  // again each time the map is back.
  engine::Ref<DoorSlidingR> entrance = game->world().FindObjectOfType<DoorSlidingR>();
  engine::Ref<DoorOpeningR> exit = game->world().FindObjectOfType<DoorOpeningR>();
  ASSERT_TRUE(entrance && exit);
  int entranceOpenings = 0, exitOpenings = 0;
  bool entranceWasOpen = false, exitWasOpen = false;
  for (int i = 0; i < 15 * 60 * 60; ++i) {
    game->Step(app::Game::kHeadlessStep);
    if (!entrance || !exit) {
      entrance = game->world().FindObjectOfType<DoorSlidingR>();
      exit = game->world().FindObjectOfType<DoorOpeningR>();
      entranceWasOpen = exitWasOpen = false;
      if (!entrance || !exit) continue;
    }
    const bool entranceOpen = entrance->numInside > 0, exitOpen = exit->IsOpen();
    entranceOpenings += entranceOpen && !entranceWasOpen;
    exitOpenings += exitOpen && !exitWasOpen;
    entranceWasOpen = entranceOpen;
    exitWasOpen = exitOpen;
  }
  // Back from a repair trip, should the run end in one.
  ASSERT_TRUE(testsupport::StepIntoMap(*game, 1, 120));
  // Each opened and closed again many times: nobody kept them open.
  EXPECT_GE(entranceOpenings, 5);
  EXPECT_GE(exitOpenings, 5);

  const DataManagerR* profile = DataManagerR::Ins();
  ASSERT_TRUE(profile && profile->UpgradeDatas);
  int bought = 0;
  for (const auto& ref : profile->UpgradeDatas->Datas) {
    const UpgradeDataR* data = ref.Get();
    ASSERT_NE(data, nullptr);
    const int saved = game->world().GetService<engine::PrefsStore>()->GetInt(UpgradeDataR::UPGRADE_LEVEL + data->ID, 0);
    if (saved >= 1) ++bought;
    if (data->ID == "bag_capacity") {
      EXPECT_GE(saved, 1) << "the bag upgrade was bought";
    }
  }
  EXPECT_GE(bought, 1);
  player = game->world().FindObjectOfType<PlayerR>();
  ASSERT_TRUE(player && player->MainBagData());
  EXPECT_GT(player->MainBagData()->Capacity(), startCapacity);
  game.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
