/*
 * Checks that a scratch world is the current one until its own teardown is over, and that the
 * world before it, or none, is current again afterwards, even when an exception unwinds the scope.
 */
#include "engine/core/ScratchWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

using namespace engine;

namespace {

// Notes which world was current when it went.
class SeesCurrentOnDestroy : public Component {
 public:
  // Static, so that the answer outlives the component that wrote it.
  static inline World* seen = nullptr;
  void VisitFields(FieldVisitor&) override {}

 protected:
  void OnDestroy() override { seen = World::Current(); }
};
ENGINE_COMPONENT(SeesCurrentOnDestroy);

TEST(ScratchWorld, IsCurrentWhileItLivesAndTearsDownBeforeGivingItBack) {
  World game;
  game.MakeCurrent();
  World* scratchWorld = nullptr;
  {
    ScratchWorld scratch;
    // For comparing addresses only: the world is gone once the block ends.
    scratchWorld = &scratch.world();
    EXPECT_EQ(World::Current(), scratchWorld);
    scratch->CreateGameObject("Probe")->AddComponent<SeesCurrentOnDestroy>();
  }
  EXPECT_EQ(SeesCurrentOnDestroy::seen, scratchWorld);  // its objects went while it was current
  EXPECT_EQ(World::Current(), &game);
}

TEST(ScratchWorld, GivesBackTheWorldOnAThrowAndNoneWhenThereWasNone) {
  {
    World game;
    game.MakeCurrent();
    EXPECT_THROW(
        {
          ScratchWorld scratch;
          throw std::runtime_error("a check gave up");
        },
        std::runtime_error);
    EXPECT_EQ(World::Current(), &game);
  }
  // The game world's end must have left none current, or the last check would not start from
  // nothing.
  ASSERT_EQ(World::Current(), nullptr);
  { ScratchWorld scratch; }
  EXPECT_EQ(World::Current(), nullptr);
}

}  // namespace
