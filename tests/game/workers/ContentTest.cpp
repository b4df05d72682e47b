// The workers' content: the worker template has every part a worker uses, and "Map 0" has a
// manager with its dive point, a worker with its rest point and tanks, locked on a new profile
// (its lock comes with the map's instance, which names it) and sold by a buy zone that comes
// after the cashier's in the chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/Resources.h"
#include "game/facilities/BaseBuyZoneR.h"
#include "game/facilities/BuyFeatureZoneR.h"
#include "game/bots/CashierBotR.h"
#include "tests/game/workers/WorkerFixture.h"

namespace workertest {

class WorkerContentTest : public WorkerFixture {};

TEST_F(WorkerContentTest, TheWorkerTemplateHasItsBodyJumperProbesBagSwimGearAndAnimator) {
  auto root = engine::Resources::Load<engine::GameObject>("Templates/Worker");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<WorkerBotR>(), nullptr);
  EXPECT_NE(root->GetComponent<BotMoverR>(), nullptr);
  EXPECT_NE(root->GetComponent<engine::NavMeshAgent>(), nullptr);
  EXPECT_NE(root->GetComponent<engine::CharacterBody>(), nullptr);
  EXPECT_NE(root->GetComponent<CharacterJumperR>(), nullptr);
  EnvirontmentCheckerR* probe = root->GetComponent<EnvirontmentCheckerR>();
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->raycastPoint.Get(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<FishBagR>(true), nullptr);
  EXPECT_NE(root->GetComponentInChildren<SwimSetR>(true), nullptr);
  EXPECT_NE(root->GetComponentInChildren<FishermanAnimatorR>(true), nullptr);
  EXPECT_GT(root->GetComponent<WorkerBotR>()->CatchFishRange, 0);
}

TEST_F(WorkerContentTest, TheMapHasAWorkerWithItsTanksAndRestSoldAfterTheCashier) {
  auto root = engine::Resources::Load<engine::GameObject>("Templates/Map0/Facilities");
  ASSERT_NE(root, nullptr);
  std::vector<WorkerManagerR*> managers = root->GetComponentsInChildren<WorkerManagerR>(true);
  ASSERT_EQ(managers.size(), 1u);
  ASSERT_NE(managers[0]->DivePoint(), nullptr);
  std::vector<WorkerBotR*> workers = root->GetComponentsInChildren<WorkerBotR>(true);
  ASSERT_FALSE(workers.empty());

  std::vector<BaseBuyZoneR*> zones = root->GetComponentsInChildren<BaseBuyZoneR>(true);
  auto zoneSelling = [&](LockedFeatureR* f) -> BaseBuyZoneR* {
    for (BaseBuyZoneR* z : zones)
      if (z->needUnlockFeature.Get() == f) return z;
    return nullptr;
  };
  std::vector<CashierBotR*> cashiers = root->GetComponentsInChildren<CashierBotR>(true);
  ASSERT_EQ(cashiers.size(), 1u);
  LockedFeatureR* cashierLock = cashiers[0]->GetComponent<LockedFeatureR>();
  BaseBuyZoneR* cashierZone = zoneSelling(cashierLock);
  ASSERT_NE(cashierZone, nullptr);

  // The zones that come after the cashier's, in the order the chain shows them.
  std::vector<BaseBuyZoneR*> after;
  for (BaseBuyZoneR* z = cashierZone; z && after.size() <= zones.size();) {
    BaseBuyZoneR* next = nullptr;
    if (LockedFeatureR* f = z->Feature())
      for (const auto& u : f->unlockFeatures)
        if (auto* nz = dynamic_cast<BaseBuyZoneR*>(u.Get())) next = nz;
    if (next) after.push_back(next);
    z = next;
  }
  for (WorkerBotR* w : workers) {
    SCOPED_TRACE(w->gameObject()->name());
    EXPECT_EQ(w->Manager.Get(), managers[0]);
    EXPECT_NE(w->RestPoint.Get(), nullptr);
    ASSERT_FALSE(w->WorkingTanks.empty());
    for (const auto& t : w->WorkingTanks) EXPECT_NE(t.Get(), nullptr);
    LockedFeatureR* lock = w->GetComponent<LockedFeatureR>();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->defaultUnlocked);
    EXPECT_FALSE(lock->UniqueID().empty());
    BaseBuyZoneR* zone = zoneSelling(lock);
    ASSERT_NE(zone, nullptr) << "a buy zone sells it";
    EXPECT_GT(zone->originalPrice, cashierZone->originalPrice);
    EXPECT_NE(std::find(after.begin(), after.end(), zone), after.end()) << "its zone is on the chain after the cashier's";
  }
}

}  // namespace workertest
