// The map's rides in a whole game: a fresh profile rides the default ground vehicle from its
// first frame, and the map's two vehicle points stand ready once the first tank is bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerR.h"
#include "game/vehicles/GetRandomVehiclePointR.h"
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
  game.emplace(o);
  ASSERT_TRUE(game->Init());
  ASSERT_TRUE(testsupport::StepIntoMap(*game, 60));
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

}  // namespace
