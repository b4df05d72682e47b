/*
 * Runs the countdown to the next tank breakage and keeps it in the profile's store. SetUp restores
 * the time left and looks for a tank that is still broken; Update then counts down through
 * CheckBroken while canBreak is set, and BreakRandomTank picks the tank. A set brokenTank holds
 * the countdown still until Repair clears it and draws a new time.
 */
#include "game/facilities/TankManagerR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/facilities/FishTankR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_COMPONENT(TankManagerR);

void TankManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "tanks", tanks);
  engine::Field(v, "config", config);
  engine::Field(v, "saveCaller", saveCaller);
}

float TankManagerR::BrokenWaitTime() const {
  engine::PrefsStore& store = SaveStore();
  // Without a saved value each call draws afresh, so two calls can differ; SetUp asks once and
  // counts on from its own copy.
  return store.HasKey(BrokentWaitTimeKey) ? store.GetFloat(BrokentWaitTimeKey) : GetRandomBrokenTime();
}

void TankManagerR::SetBrokenWaitTime(float seconds) { SaveStore().SetFloat(BrokentWaitTimeKey, seconds); }

void TankManagerR::SetUp() {
  KeloExtension::Singleton<TankManagerR>::SetUp();
  if (tanks.empty())
    for (FishTankR* t : world().FindObjectsOfType<FishTankR>(true)) tanks.emplace_back(t);
  if (!config) engine::Log::Warning("[TankManagerR] '" + gameObject()->Path() + "' has no config: breaks come every 300 s");
  brokeWaitTime = BrokenWaitTime();
  brokenTank = nullptr;
  // The first broken tank found takes the slot, so after a restart the countdown waits for its
  // repair.
  for (const auto& t : tanks) {
    if (t && t->IsBroken()) {
      brokenTank = t;
      engine::Log::Info("[TankManagerR] broken tank: " + t->gameObject()->name());
      break;
    }
  }
  levelUp_ = DataManagerR::OnLevelUp.Listen([this] { OnLevelChange(); });
  // Unlike a level-up, a restart at a high level would otherwise leave the gate shut.
  OnLevelChange();
  // The owner is set before the system is added, because the quit and pause handlers use it
  // unchecked.
  quitSaver_.owner = this;
  world().AddSystem(&quitSaver_);
}

void TankManagerR::OnDestroy() {
  // quitSaver_ is a member of this object, so the world has to let go of it before the object is
  // gone.
  world().RemoveSystem(&quitSaver_);
  levelUp_.Reset();
  KeloExtension::Singleton<TankManagerR>::OnDestroy();
}

void TankManagerR::SaveWaitTime() { SetBrokenWaitTime(brokeWaitTime); }

void TankManagerR::Update() {
  // The debug shortcut, behind the map's cheat key G like the other cheats.
  if (engine::Input::GetKey("G") && engine::Input::GetKeyDown("B")) TestBreak();
  if (canBreak) CheckBroken();
  // Saved as it runs, not only at quit: a game that is killed keeps its countdown.
  if (saveCaller.Call()) SaveWaitTime();
}

FishTankR* TankManagerR::GetTank(const std::string& marinerID) const {
  for (const auto& t : tanks)
    if (FishTankR* tank = t.Get(); tank && tank->MarinerData() && tank->MarinerData()->HasSameID(marinerID)) return tank;
  return nullptr;
}

float TankManagerR::GetRandomBrokenTime() const {
  const TankManagerConfigsR* c = config.Get();
  if (!c || c->RandomTimes.empty()) return DefaultBrokenTime;
  // The size is passed as an upper bound that is not drawn itself: three times give an index from
  // 0 to 2.
  const int i = engine::World::Get().random.Range(0, static_cast<int>(c->RandomTimes.size()));
  return c->RandomTimes[static_cast<size_t>(i)];
}

FishTankR* TankManagerR::GetBreakbleTank() const {
  std::vector<FishTankR*> candidates;
  for (const auto& t : tanks)
    if (FishTankR* tank = t.Get(); tank && tank->IsUnlocked() && !tank->IsRepairing()) candidates.push_back(tank);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(engine::World::Get().random.Range(0, static_cast<int>(candidates.size())))];
}

void TankManagerR::BreakRandomTank() {
  engine::Log::Info("[TankManagerR] Break random tank");
  brokenTank = GetBreakbleTank();
  if (FishTankR* tank = brokenTank.Get()) {
    tank->Break();
    tank->Focus();
  } else {
    // No tank can break now, so a new wait begins. Left below zero, the countdown would try again
    // on every frame.
    brokeWaitTime = GetRandomBrokenTime();
    SaveWaitTime();
  }
}

void TankManagerR::TestBreak() {
  if (!brokenTank) BreakRandomTank();
}

void TankManagerR::CheckBroken() {
  if (brokenTank) return;
  brokeWaitTime -= world().time.deltaTime;
  // With 0.01 s left, a frame of 0.016 s gives -0.006 and a break; exactly 0 waits one more frame.
  if (brokeWaitTime < 0) BreakRandomTank();
}

void TankManagerR::Repair(int /*pipeLevel*/) {
  brokenTank = nullptr;
  // Asks the tanks themselves, since brokenTank names one at most and others may be broken too.
  for (const auto& t : tanks)
    if (FishTankR* tank = t.Get(); tank && tank->IsBroken()) tank->Repair();
  brokeWaitTime = GetRandomBrokenTime();
  SaveWaitTime();
}

void TankManagerR::OnLevelChange() {
  const TankManagerConfigsR* c = config.Get();
  // An ActiveLevel of 5 keeps breakages off at level 4 and allows them from 5 on. A missing config
  // counts as level 0.
  canBreak = DataManagerR::Level() >= (c ? c->ActiveLevel : 0);
}
