/*
 * Counts timed bonuses down inside the world's update, at most one per TypeID. Start saves the
 * item's ID and time, ends a different item of the same type and applies the new effect; OnUpdate
 * then lowers the saved time and calls OnFinishBonus once it is used up. The time left lives in
 * the save store rather than here, so running_ holds just the item and its host.
 */
#include "game/bonus/BonusCountdowns.h"

#include <vector>

#include "engine/core/Component.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/screens/PlayGUIR.h"

BonusCountdowns::BonusCountdowns(engine::World& world) : world_(world) {
  world_.SetService<BonusCountdowns>(this);
  world_.AddSystem(this);
}

BonusCountdowns::~BonusCountdowns() {
  world_.RemoveSystem(this);
  if (world_.GetService<BonusCountdowns>() == this) world_.SetService<BonusCountdowns>(nullptr);
}

BonusCountdowns& BonusCountdowns::Of(engine::World& world) {
  if (BonusCountdowns* c = world.GetService<BonusCountdowns>()) return *c;
  return world.Emplace<BonusCountdowns>(world);
}

void BonusCountdowns::Start(BonusItemDataR& item, float seconds, engine::Component* host) {
  auto it = running_.find(item.TypeID);
  // A null host alone is ambiguous, as a bonus may start without one; hosted tells the two cases
  // apart. Dropping the stale entry makes even the same item count as new, so OnStartBonus runs
  // again.
  if (it != running_.end() && (it->second.hosted && !it->second.host)) {
    running_.erase(it);  // its map is gone, and its effect with it
    it = running_.end();
  }
  const bool sameItem = it != running_.end() && it->second.item.get() == &item;
  if (it != running_.end() && !sameItem) {
    // The item it replaces takes its effect away first: two speed bonuses of one type never add up.
    std::shared_ptr<BonusItemDataR> old = it->second.item;
    running_.erase(it);
    old->OnFinishBonus();
  }
  item.SetActivingID(item.ID);
  item.SetTimeRemain(seconds);
  if (!sameItem) {
    Countdown c;
    c.item = SharedRecord(&item);
    c.host = host;
    c.hosted = host != nullptr;
    running_[item.TypeID] = std::move(c);
    item.OnStartBonus();
  }
  if (PlayGUIR* play = PlayGUIR::Ins()) play->ShowBonusItem(&item);
}

BonusItemDataR* BonusCountdowns::Running(const std::string& typeID) const {
  auto it = running_.find(typeID);
  if (it == running_.end() || (it->second.hosted && !it->second.host)) return nullptr;
  return it->second.item.get();
}

void BonusCountdowns::OnUpdate() {
  const float dt = world_.time.deltaTime;
  std::vector<std::shared_ptr<BonusItemDataR>> finished;
  for (auto it = running_.begin(); it != running_.end();) {
    Countdown& c = it->second;
    if (c.hosted && !c.host) {
      it = running_.erase(it);
      continue;
    }
    const float left = c.item->TimeRemain();
    if (left > 0) {
      // With 0.01 left and a 0.016 frame this saves about -0.006, and the finish follows on the
      // next update.
      c.item->SetTimeRemain(left - dt);
      ++it;
      continue;
    }
    finished.push_back(c.item);
    it = running_.erase(it);
  }
  // Finished outside the walk: a finish may start another bonus.
  for (const auto& item : finished) item->OnFinishBonus();
}
