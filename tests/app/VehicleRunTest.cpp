// The map's rides in a whole game: a fresh profile rides the default ground vehicle from its
// first frame, and the map's two vehicle points stand ready from level 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/core/GameObject.h"
#include "game/facilities/CashierDeskR.h"
#include "game/player/PlayerR.h"
#include "game/bonus/GetBonusPointR.h"
#include "game/vehicles/PlayerVehicleManagerR.h"
#include "game/vehicles/VehicleR.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/MapBoot.h"

namespace {

TEST(VehicleRun, AFreshProfileRidesTheDefaultAndTheMapHasAPointOfEachKind) {
  char tmpl[] = "/tmp/vehicle-run-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ASSERT_TRUE(testsupport::AnswerConsent(dir));
  std::optional<app::Game> game;
  app::Options o;
  o.headless = true;
  o.profileDir = dir;
  ASSERT_TRUE(testsupport::BootIntoMap(game, o, 60));
  PlayerR* player = game->world().FindObjectOfType<PlayerR>();
  ASSERT_NE(player, nullptr);
  PlayerVehicleManagerR* rides = player->VehicleManager();
  ASSERT_NE(rides, nullptr);
  VehicleR* ride = rides->CurrentVehicle.Get();
  ASSERT_NE(ride, nullptr);
  ASSERT_NE(ride->Data(), nullptr);
  EXPECT_EQ(ride->Data()->ID, "flip_flops");
  EXPECT_TRUE(ride->gameObject()->ActiveInHierarchy());
  EXPECT_NEAR(ride->transform()->LocalScale().x, 1.0f, 1e-3f);
  int ground = 0, water = 0;
  for (GetRandomVehiclePointR* p : game->world().FindObjectsOfType<GetRandomVehiclePointR>(true))
    (p->type == VehicleType::Water ? water : ground) += 1;
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(water, 1);
  game.reset();
  std::filesystem::remove_all(dir);
}

// From a profile at level 2 standing on the beach with no coins to spend, past the first sale,
// the pilot walks onto a vehicle point, taps its bubble, watches the ad and rides off on the
// borrowed ride. Before the first sale, the end of the first-time chain, it makes no such detour.
TEST(VehicleRun, ThePilotBorrowsARideForAnAdOnceTheFirstSaleIsMade) {
  for (const bool firstSaleMade : {true, false}) {
    SCOPED_TRACE(firstSaleMade ? "past the first sale" : "before the first sale");
    char tmpl[] = "/tmp/vehicle-pilot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    {
      engine::PrefsStore store;
      ASSERT_TRUE(store.Open(dir));
      testsupport::AnswerConsent(store);
      store.SetInt("LEVEL", 2);
      store.SetInt("COIN", 0);
      if (firstSaleMade) store.SetInt(CashierDeskR::FIRST_CASH_KEY, 0);
      store.SetFloat("PLAYER_LAST_POSITION_KEY_x", -4);
      store.SetFloat("PLAYER_LAST_POSITION_KEY_y", 0);
      store.SetFloat("PLAYER_LAST_POSITION_KEY_z", 12);
      ASSERT_TRUE(store.Save());
    }
    std::optional<app::Game> game;
    app::Options o;
    o.headless = true;
    o.profileDir = dir;
    o.autoplay = true;
    ASSERT_TRUE(testsupport::BootIntoMap(game, o, 1));
    PlayerR* player = game->world().FindObjectOfType<PlayerR>();
    ASSERT_TRUE(player && player->VehicleManager());
    PlayerVehicleManagerR* rides = player->VehicleManager();
    const auto onLoan = [&] {
      for (VehicleType kind : {VehicleType::Ground, VehicleType::Water})
        if (rides->GetUsingVehicle(kind) && rides->GetUsingVehicle(kind) != rides->GetDefaultVehicle(kind)) return true;
      return false;
    };
    EXPECT_FALSE(onLoan());
    std::vector<BonusVehicleDataR*> ridesBegun;
    auto sub = BonusVehicleDataR::OnGetBonus.Listen([&](BonusVehicleDataR* b) { ridesBegun.push_back(b); });
    int frames = 0;
    for (; frames < 120 * 60 && !onLoan(); ++frames) game->Step(app::Game::kHeadlessStep);
    EXPECT_EQ(onLoan(), firstSaleMade) << "a ride borrowed in two minutes";
    if (firstSaleMade) {
      // A walk to the point and a watched ad take their time.
      EXPECT_GT(frames, 5 * 60);
      ASSERT_EQ(ridesBegun.size(), 1u) << "the ride is a bonus, begun once";
      EXPECT_EQ(ridesBegun[0]->ActivingID(), ridesBegun[0]->ID) << "saved like any bonus";
      EXPECT_GT(ridesBegun[0]->TimeRemain(), 0);
    } else {
      EXPECT_TRUE(ridesBegun.empty());
    }
    game.reset();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
