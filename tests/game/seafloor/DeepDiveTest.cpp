// The deep dive with the game's own player: the progress point's completion sends the player down
// to the creature; the model's "Deep Dive" clip picks it at its middle and frees the player at its
// end.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/FishCatcherR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "tests/game/seafloor/SeaFloorFixture.h"

namespace {

// Puts the player at (0.3, 0, 29.6), slightly off the single spot at x = 0, z = 30, so that the
// move to right above the creature can be measured.
class DeepDiveTest : public SeaFloorFixture {
 protected:
  // The creature is set last, after the early return for a missing template, so a test that finds
  // it non-null also knows that the player and the spawner exist.
  DeepDiveTest() {
    world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR);
    engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>("Templates/Player");
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return;
    engine::GameObject* g = world.Instantiate(*tmpl);
    g->transform()->SetPosition({0.3f, 0, 29.6f});
    player = g->GetComponent<PlayerR>();
    player->MainBagData()->SetCapacity(5);
    player->CheckMax();
    spawner = MakeSpawner(1, {1}, 0.1f);
    // Half a second is five spawn intervals of 0.1 s, enough to fill the one spot.
    Frames(30);
    creature = spawner->containers[0]->Mariner();
    // No new creature while a test watches the first one go.
    spawner->delayCaller.timeDelayMin = spawner->delayCaller.timeDelayMax = 100;
  }

  PlayerR* player = nullptr;
  StaticMarinerSpawnerR* spawner = nullptr;
  StaticMarinerR* creature = nullptr;
  engine::LogCapture log;
};

TEST_F(DeepDiveTest, TheDiveStopsThePlayerPicksTenUnitsAndFreesThePlayerAtTheClipsEnd) {
  ASSERT_NE(player, nullptr);
  ASSERT_NE(creature, nullptr);
  MarinerDataR* picked = nullptr;
  // The handle is declared after `picked`, so it is destroyed before the variable its lambda
  // writes to.
  engine::Subscription pick = PlayerR::OnDivePickMariner.Listen([&](MarinerDataR* d) { picked = d; });
  // Completes the progress by hand, without standing on the point. The checks up to the first
  // Seconds run with no frame between, so the dive has to begin inside this call.
  creature->ProgressPoint()->OnCompleteProgress(player);

  EXPECT_TRUE(player->isDeepDiving);
  EXPECT_FALSE(player->Mover()->CanMove);
  EXPECT_FALSE(player->Catcher()->IsActiving());
  EXPECT_FALSE(creature->IsActiving()) << "its point is off while the player dives";
  Seconds(0.3f);
  EXPECT_NEAR(player->transform()->Position().x, 0, 1e-3) << "the player stops right over the creature";
  EXPECT_NEAR(player->transform()->Position().z, 30, 1e-3);
  // The stick does nothing under water.
  ControlPositionJoyStick::OnChangeMoveInput({1, 0});
  EXPECT_EQ(player->Mover()->moveVelocity.x, 0);
  // The model goes down towards the floor during the clip.
  Seconds(0.4f);
  EXPECT_LT(player->AnimationController()->transform()->LocalPosition().y, -0.5f);

  Seconds(0.4f);  // past the middle of the clip
  EXPECT_EQ(picked, kind.get());
  EXPECT_EQ(player->GetCollectionQuantity(kind.get()), 10);
  EXPECT_FALSE(spawner->containers[0]->HasMariner());
  // The creature goes back to the pool instead of being destroyed, which is why the pointer can
  // still be asked.
  EXPECT_TRUE(creature->IsInPool());
  EXPECT_TRUE(player->isDeepDiving);

  // Brings the total to 0.3 + 0.4 + 0.4 + 1.0 = 2.1 s, past the end of the clip.
  Seconds(1.0f);
  EXPECT_FALSE(player->isDeepDiving);
  EXPECT_TRUE(player->Mover()->CanMove);
  EXPECT_TRUE(player->Catcher()->IsActiving()) << "the bag has room";
  EXPECT_EQ(player->AnimationController()->transform()->LocalPosition().y, 0);
  ControlPositionJoyStick::OnChangeMoveInput({0, 0});
}

TEST_F(DeepDiveTest, AfterTheDiveTheCatcherStaysOffWhenTheBagIsFull) {
  ASSERT_NE(creature, nullptr);
  // With no capacity even an empty bag counts as full.
  player->MainBagData()->SetCapacity(0);
  creature->ProgressPoint()->OnCompleteProgress(player);
  // Longer than the 2.1 s after which the dive above is over.
  Seconds(2.5f);
  EXPECT_FALSE(player->isDeepDiving);
  EXPECT_FALSE(player->Catcher()->IsActiving());
}

TEST_F(DeepDiveTest, APickWithoutACreatureAndACompletionByNobodyDoNothing) {
  ASSERT_NE(creature, nullptr);
  // No dive is under way, so there is no creature to pick.
  player->DeepDivePick();
  creature->ProgressPoint()->OnCompleteProgress(nullptr);
  EXPECT_FALSE(player->isDeepDiving);
  EXPECT_TRUE(creature->IsActiving());
  EXPECT_EQ(player->GetCollectionQuantity(kind.get()), 0);
}

TEST_F(DeepDiveTest, AModelWithoutADeepDiveClipDoesNotLeaveThePlayerUnderWater) {
  ASSERT_NE(creature, nullptr);
  // Without its states the animator cannot play the clip whose events pick the creature and free
  // the player. The completion must then do both itself in the same call, as no frame runs before
  // the checks.
  player->AnimationController()->animator()->controller.states.clear();
  player->AnimationController()->animator()->Rebind();
  creature->ProgressPoint()->OnCompleteProgress(player);
  EXPECT_FALSE(player->isDeepDiving);
  EXPECT_TRUE(player->Mover()->CanMove);
  EXPECT_EQ(player->GetCollectionQuantity(kind.get()), 10);
  EXPECT_TRUE(log.Contains("no \"Deep Dive\" state"));
}

}  // namespace
