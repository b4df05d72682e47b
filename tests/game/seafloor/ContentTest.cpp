// The sea floor of "Map 0": its spawners stock their spots from their own templates, by level,
// and the boat, its dock and its shore point are wired to each other.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/physics/CharacterBody.h"
#include "game/facilities/LevelConditionUnlockerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/ship/GetShipPointR.h"
#include "game/ship/ShipDockPointR.h"
#include "game/ship/ShipR.h"
#include "tests/game/seafloor/SeaFloorFixture.h"

namespace {

// Adds the shipped assets to the miniature world. The base constructor has already set up the pool
// and the memory preferences, so they are there before a template is loaded.
class SeaFloorContentTest : public SeaFloorFixture {
 protected:
  SeaFloorContentTest() { world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR); }

  // Makes a new copy of the map on each call. A missing template fails the test but returns null,
  // since ASSERT cannot leave a function that returns a value; the caller has to stop on null
  // itself.
  engine::GameObject* Map() {
    engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>("Templates/Map0/SeaFloor");
    EXPECT_NE(tmpl, nullptr);
    return tmpl ? world.Instantiate(*tmpl) : nullptr;
  }
  engine::LogCapture log;
};

TEST_F(SeaFloorContentTest, EachLevelOpensMoreKindsOnTheFloor) {
  struct Case {
    int level;
    std::set<std::string> kinds;
  };
  // Each row adds one kind to the row before, and the sets are compared whole, so a kind that
  // opens a level too early fails just like one that never appears.
  const Case cases[] = {{0, {"starfish", "pearl"}},
                        {1, {"starfish", "pearl", "sea_urchin"}},
                        {2, {"starfish", "pearl", "sea_urchin", "giant_clam"}},
                        {3, {"starfish", "pearl", "sea_urchin", "giant_clam", "conch_shell"}}};
  for (const Case& c : cases) {
    // The level comes before the map: nothing here raises OnLevelUp, so spawners already standing
    // would not be told of a change.
    DataManagerR::SetLevel(c.level);
    engine::GameObject* map = Map();
    ASSERT_NE(map, nullptr);
    // 3600 frames of 1/60 s give the spawners a simulated minute to stock their spots.
    for (int i = 0; i < 60 * 60; ++i) world.Frame(kFrame);
    std::set<std::string> seen;
    for (StaticMarinerSpawnerR* s : map->GetComponentsInChildren<StaticMarinerSpawnerR>()) {
      EXPECT_LE(s->Max(), static_cast<int>(s->containers.size())) << s->gameObject()->name();
      for (const auto& spot : s->containers) {
        ASSERT_TRUE(spot) << s->gameObject()->name();
        if (!spot->HasMariner()) continue;
        StaticMarinerR* m = spot->Mariner();
        ASSERT_NE(m->Data(), nullptr);
        EXPECT_TRUE(m->IsActiving()) << m->Data()->ID << " is spawned only once it can be collected";
        EXPECT_NE(m->ProgressPoint(), nullptr);
        seen.insert(m->Data()->ID);
      }
    }
    EXPECT_EQ(seen, c.kinds) << "level " << c.level;
    // Removed at once, so the old spawners do not run on beside the next level's map.
    world.DestroyImmediate(map);
  }
  EXPECT_FALSE(log.Contains("Warning")) << log.Joined();
}

TEST_F(SeaFloorContentTest, TheBoatItsDockAndItsPointKnowEachOtherAndThePointOpensAtLevelThree) {
  engine::GameObject* map = Map();
  ASSERT_NE(map, nullptr);
  // The point is inactive while locked, so the search has to take in inactive objects.
  GetShipPointR* point = map->GetComponentInChildren<GetShipPointR>(true);
  ShipDockPointR* dock = map->GetComponentInChildren<ShipDockPointR>(true);
  ShipR* ship = map->GetComponentInChildren<ShipR>(true);
  ASSERT_TRUE(point && dock && ship);
  EXPECT_EQ(point->ship.Get(), ship);
  EXPECT_EQ(point->dockPoint.Get(), dock);
  EXPECT_EQ(dock->mainShip.Get(), ship);
  EXPECT_NE(dock->playerExitPoint.Get(), nullptr);
  EXPECT_NE(ship->Mover(), nullptr);
  EXPECT_NE(ship->Mover()->Engine(), nullptr);
  EXPECT_NE(ship->Mover()->engineSound.Get(), nullptr);
  EXPECT_NE(ship->Catcher(), nullptr);
  EXPECT_EQ(ship->bonusCapacity, 3);
  LevelConditionUnlockerR* unlocker = map->GetComponentInChildren<LevelConditionUnlockerR>(true);
  ASSERT_NE(unlocker, nullptr);
  EXPECT_EQ(unlocker->NeedUnlockFeature(), point);
  EXPECT_EQ(unlocker->levelToUnlock, 3);
}

}  // namespace

namespace {

TEST_F(SeaFloorContentTest, WalkingOntoTheOpenBoatPointTakesTheBoatOut) {
  engine::GameObject* map = Map();
  ASSERT_NE(map, nullptr);
  engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>("Templates/Player");
  ASSERT_NE(tmpl, nullptr);
  engine::GameObject* pier = world.CreateGameObject("Pier");
  pier->SetLayer(13);
  // Centre -0.25 and height 0.5 put the pier's top at y = 0. It runs from z = 18 to 32, so the
  // player, starting at 18.5, has floor under the whole walk.
  pier->transform()->SetPosition({8, -0.25f, 25});
  pier->AddComponent<engine::BoxCollider>()->size = {3, 0.5f, 14};
  engine::GameObject* g = world.Instantiate(*tmpl);
  g->transform()->SetPosition({8, 0.1f, 18.5f});
  PlayerR* player = g->GetComponent<PlayerR>();
  player->MainBagData()->SetCapacity(5);
  GetShipPointR* point = map->GetComponentInChildren<GetShipPointR>(true);
  ShipR* ship = map->GetComponentInChildren<ShipR>(true);
  ASSERT_TRUE(point && ship);
  Frames(5);
  EXPECT_FALSE(point->gameObject()->ActiveSelf()) << "locked below level 3";
  point->TryUnlock();
  EXPECT_TRUE(point->gameObject()->ActiveSelf());
  player->isStartedWalk = true;
  // Passing over it on the way to the sea takes nobody aboard; staying on it does.
  engine::CharacterBody* body = player->GetComponent<engine::CharacterBody>();
  // Thirty steps of 0.3 cover 9 units, from z = 18.5 to about 27.5, in half a second.
  for (int i = 0; i < 30; ++i) {
    body->Move({0, 0, 0.3f});
    Frames(1);
  }
  EXPECT_FALSE(ship->IsActiving);
  // Comes back at 0.05 a frame and stops near 21.5, where the next two seconds count as staying.
  while (player->transform()->Position().z > 21.5f) {
    body->Move({0, 0, -0.05f});
    Frames(1);
  }
  Frames(120);
  EXPECT_TRUE(ship->IsActiving);
  EXPECT_FALSE(player->IsActiving);
  // The 5 set above plus the boat's bonusCapacity of 3.
  EXPECT_EQ(player->MainBagData()->Capacity(), 8);

  // Back at the berth the player steps ashore; walking onto the point again starts a new trip.
  ShipDockPointR* dock = map->GetComponentInChildren<ShipDockPointR>(true);
  // The arrival is called by hand with the ship's own body, instead of sailing it back. The player
  // must be active within this call; the ship gets a second to go inactive.
  dock->OnTriggerEnter(*ship->GetComponent<engine::CharacterBody>());
  ASSERT_TRUE(player->IsActiving);
  Frames(60);
  EXPECT_FALSE(ship->IsActiving);
  while (player->transform()->Position().z < 21.5f) {
    body->Move({0, 0, 0.05f});
    Frames(1);
  }
  Frames(120);
  EXPECT_TRUE(ship->IsActiving) << "a second trip";
}

}  // namespace
