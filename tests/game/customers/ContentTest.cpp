// The customers' content: the hall of "Map 0" with its points inside the walkable beach, the
// visitor and buyer templates with their looks, and the tank manager's configuration.
#include <gtest/gtest.h>

#include <set>

#include "engine/nav/NavMesh.h"
#include "engine/render/ModelRenderer.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {

// These tests load the game's own templates and configuration and use the fixture only for its
// world, not for its code-made hall and bots.
class CustomerContentTest : public CustomerFixture {};

TEST_F(CustomerContentTest, TheHallsPointsStandOnTheWalkableBeachAndReachEachOther) {
  auto root = engine::Resources::Load<engine::GameObject>("Templates/Map0/Exhibition");
  ASSERT_NE(root, nullptr);
  engine::GameObject* hallObject = world.Instantiate(*root);
  Frames(1);
  auto* h = hallObject->GetComponentInChildren<ExhibitionTankManagerR>();
  ASSERT_NE(h, nullptr);
  EXPECT_GE(h->queuePositions.size(), 4u);
  EXPECT_GE(h->visitPositions.size(), 5u);
  EXPECT_GT(h->maxViewingCustomer, 0);
  ASSERT_NE(h->visitorTemplate.Get(), nullptr);
  // The single points and both lists go into one vector so that each gets the same checks. Null
  // entries are let in here and caught by the ASSERT at the head of the loop.
  std::vector<Transform*> points{h->FirstVisitPosition(), h->GoHomePosition(), h->spawnPosition.Get()};
  for (auto& p : h->queuePositions) points.push_back(p.Get());
  for (auto& p : h->visitPositions) points.push_back(p.Get());
  // The mesh is built after the hall has been instantiated, so the queries below take the hall's
  // own geometry into account.
  engine::NavMeshSurface::Of(world).Build();
  for (Transform* p : points) {
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(p->gameObject()->name());
    engine::NavMeshHit hit;
    // Only land counts, and the point may be at most 0.3 m off it; a point in the water or inside
    // an obstacle fails.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(p->Position(), &hit, 0.3f, engine::NavMesh::AreaMask(engine::NavArea::Land)));
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(h->spawnPosition->Position(), p->Position(), engine::NavMesh::AllAreas, &path));
    // The status is checked besides the return value because a path may be found that ends short
    // of its goal.
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
  }
  // The shallow sea is walkable sea, reached from the beach.
  engine::NavMeshHit sea;
  // The sample point lies a little below beach level at z = 30 and is matched against the sea area
  // alone, so ground nearby can't satisfy it.
  ASSERT_TRUE(engine::NavMesh::SamplePosition({0, -0.3f, 30}, &sea, 0.5f, engine::NavMesh::AreaMask(engine::NavArea::Sea)));
  engine::NavMeshPath toSea;
  ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 0}, sea.position, engine::NavMesh::AllAreas, &toSea));
  EXPECT_EQ(toSea.status, engine::NavMeshPathStatus::Complete);
  // Viewing points face the tanks (+z).
  for (auto& p : h->visitPositions) EXPECT_GT(p->Forward().z, 0.9f);
}

TEST_F(CustomerContentTest, VisitorsAndBuyersComeInAFewLooksThatCanWatchAndCarry) {
  // Both templates go through the same checks, so visitor models need the carried tank and the
  // watch pose of a buyer's model too.
  for (const char* path : {"Templates/Customers/Visitor", "Templates/Customers/Buyer"}) {
    SCOPED_TRACE(path);
    auto root = engine::Resources::Load<engine::GameObject>(path);
    ASSERT_NE(root, nullptr);
    // The two bot types are brought to their common base so that one pointer can show that the
    // root has either of them.
    auto* bot = root->GetComponent<VisitorBotR>() ? static_cast<engine::Component*>(root->GetComponent<VisitorBotR>())
                                                  : root->GetComponent<BuyerBotR>();
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(root->GetComponent<BotMoverR>(), nullptr);
    ASSERT_NE(root->GetComponent<engine::NavMeshAgent>(), nullptr);
    const auto& models = root->GetComponent<VisitorBotR>() ? root->GetComponent<VisitorBotR>()->models : root->GetComponent<BuyerBotR>()->models;
    EXPECT_GE(models.size(), 3u);
    // Collects the model paths. A set drops duplicates, so its size equals the number of models
    // only if no two share a look.
    std::set<std::string> looks;
    for (const auto& m : models) {
      ASSERT_NE(m.Get(), nullptr);
      auto* anim = m->GetComponent<CustomerAnimatorR>();
      ASSERT_NE(anim, nullptr);
      ASSERT_NE(anim->animator.Get(), nullptr);
      ASSERT_NE(anim->eventTrigger.Get(), nullptr);
      ASSERT_NE(anim->watchPose.Get(), nullptr);
      // The carried tank is found by its child name, so renaming that child in a model breaks the
      // lookup.
      engine::Transform* carried = m->transform()->Find(CustomerBotR<BuyerBotR>::ShoppingTankName);
      ASSERT_NE(carried, nullptr);
      auto* shoppingTank = carried->gameObject()->GetComponent<ShoppingTankR>();
      ASSERT_NE(shoppingTank, nullptr) << "a buyer carries its creature in it";
      ASSERT_TRUE(shoppingTank->tankAnim);
      EXPECT_FALSE(shoppingTank->tankAnim->clips.empty());
      // The clip has to wait for a creature to land, so it must not start when the tank is shown.
      EXPECT_FALSE(shoppingTank->tankAnim->playAutomatically);
      // Each look is a model of its own, with the clips the animator's states name.
      ASSERT_NE(anim->figure.Get(), nullptr);
      const engine::Model* look = anim->figure->model.Get();
      ASSERT_NE(look, nullptr);
      looks.insert(look->path);
      // States and clips are tied by name alone: a state whose name has no clip in the model fails
      // here for the model concerned.
      for (const auto& s : anim->animator->controller.states) EXPECT_NE(look->FindClip(s.name), nullptr) << s.name;
      EXPECT_NE(look->FindClip("Carry"), nullptr);
      // Both watch clips end in the Watched event.
      int watched = 0;
      for (const auto& s : anim->animator->controller.states)
        for (const auto& e : s.events) watched += e.name == CustomerAnimatorR::WatchedEvent;
      // The sum runs over the states of one model's controller, so it also fails when one state
      // has the event twice and two others have it as well.
      EXPECT_EQ(watched, 2);
    }
    EXPECT_EQ(looks.size(), models.size()) << "distinct looks";
  }
  auto visitor = engine::Resources::Load<engine::GameObject>("Templates/Customers/Visitor");
  // Checked for the visitor alone, as it is the bot that leaves money behind.
  EXPECT_NE(visitor->GetComponent<VisitorBotR>()->moneyTemplate.Get(), nullptr);
}

TEST_F(CustomerContentTest, TheTankManagersConfigurationHasItsLevelAndBreakTimes) {
  auto c = engine::Resources::Load<TankManagerConfigsR>("Datas/Configs/TankManagerConfigs");
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->ActiveLevel, 0);
  // An empty list would not fail in play, since the manager then falls back to 300 seconds, so the
  // loss of the configured times has to be caught here.
  ASSERT_FALSE(c->RandomTimes.empty());
  for (float t : c->RandomTimes) EXPECT_GT(t, 0);
}

}  // namespace customertest
