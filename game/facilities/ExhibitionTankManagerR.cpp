/*
 * Runs a visitor line in two lists: queuingCustomers for those waiting and visitingBots for those
 * inside. Each time queueCaller fires, Update first tries to let the head of the queue in and then
 * tries to spawn, so a place freed in the queue can be refilled in the same pass. Spawning does
 * not itself add to the queue; a visitor counts as waiting once Queue is called with it. Prune
 * drops destroyed or pooled visitors from both lists before the queue is used.
 */
#include "game/facilities/ExhibitionTankManagerR.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "game/bots/VisitorBotR.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/TankManagerR.h"

ENGINE_COMPONENT(ExhibitionTankManagerR);

void ExhibitionTankManagerR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "queuePositions", queuePositions);
  engine::Field(v, "visitPositions", visitPositions);
  engine::Field(v, "firstVisitPosition", firstVisitPosition);
  engine::Field(v, "maxViewingCustomer", maxViewingCustomer);
  engine::Field(v, "caller", caller);
  engine::Field(v, "queueCaller", queueCaller);
  engine::Field(v, "spawnPosition", spawnPosition);
  engine::Field(v, "goHomePosition", goHomePosition);
  engine::Field(v, "visitorTemplate", visitorTemplate);
}

void ExhibitionTankManagerR::Awake() { CollectTanks(); }

void ExhibitionTankManagerR::CollectTanks() {
  tanks.clear();
  for (FishTankR* t : GetComponentsInChildren<FishTankR>(true)) tanks.emplace_back(t);
  // Stays false while nothing was found, so CheckSpawn collects again on its next pass. Once true,
  // the list is kept as it is and tanks added later are not picked up.
  tanksCollected_ = !tanks.empty();
  if (tanksCollected_) return;
  if (TankManagerR* manager = TankManagerR::Ins()) {
    for (const auto& t : manager->Tanks())
      if (t) tanks.push_back(t);
  } else {
    for (FishTankR* t : world().FindObjectsOfType<FishTankR>(true)) tanks.emplace_back(t);
  }
  tanksCollected_ = !tanks.empty();
}

void ExhibitionTankManagerR::Update() {
  if (!queueCaller.Call()) return;
  CheckQueue();
  CheckSpawn();
}

void ExhibitionTankManagerR::Prune() {
  std::erase_if(queuingCustomers, [](const engine::Ref<VisitorBotR>& v) { return !v || v->IsInPool(); });
  std::erase_if(visitingBots, [](const engine::Ref<VisitorBotR>& v) { return !v || v->IsInPool(); });
}

bool ExhibitionTankManagerR::HasLengendFish() const {
  // FishCount is the committed count, which BonusFish raises before the jump, so a creature still
  // in the air already opens the hall.
  return std::any_of(tanks.begin(), tanks.end(), [](const engine::Ref<FishTankR>& t) {
    FishTankR* tank = t.Get();
    return tank && tank->FishCount() > 0;
  });
}

void ExhibitionTankManagerR::CheckQueue() {
  Prune();
  if (queuingCustomers.empty()) return;
  VisitorBotR* head = queuingCustomers.front().Get();
  // Prune has removed empty references, so head is valid here. With maxViewingCustomer at 3 and 3
  // visitors inside, the head waits even if it stands ready.
  if (!head->CanInteraction() || static_cast<int>(visitingBots.size()) >= maxViewingCustomer) return;
  // During this call the visitor is still in the queue and not yet in visitingBots.
  head->StartVisit();
  queuingCustomers.pop_front();
  visitingBots.emplace_back(head);
  NextQueue();
}

void ExhibitionTankManagerR::CheckSpawn() {
  if (!tanksCollected_) CollectTanks();  // the tank manager may have come later
  if (!HasLengendFish() || queuingCustomers.size() >= queuePositions.size()) return;
  // The caller is asked last, so a hall without creatures, with a full queue or with incomplete
  // set-up does not reach it.
  if (!CanSpawn() || !caller.Call()) return;
  SpawnCustomer();
}

bool ExhibitionTankManagerR::CanSpawn() {
  std::string missing;
  // One unset entry makes the whole list count as missing. The chain names just the first thing
  // lacking, and warnedCannotSpawn_ is not reset, so a second gap found later goes unlogged.
  if (queuePositions.empty() || std::any_of(queuePositions.begin(), queuePositions.end(), [](auto& p) { return !p; }))
    missing = "queuePositions";
  else if (!goHomePosition)
    missing = "goHomePosition";
  else if (!spawnPosition)
    missing = "spawnPosition";
  else if (visitPositions.empty())
    missing = "visitPositions";
  else if (!visitorTemplate)
    missing = "visitorTemplate";
  else if (!KeloExtension::PoolObjects::Ins())
    missing = "an object pool in the scene";
  if (missing.empty()) return true;
  if (!warnedCannotSpawn_)
    engine::Log::Warning("[ExhibitionTankManagerR] '" + gameObject()->Path() + "' lacks " + missing + ": no visitors come");
  warnedCannotSpawn_ = true;
  return false;
}

VisitorBotR* ExhibitionTankManagerR::SpawnCustomer() {
  // The method is public and can be reached without CheckSpawn; the pool and spawnPosition are
  // dereferenced below on the strength of this check.
  if (!CanSpawn()) return nullptr;
  VisitorBotR* visitor = KeloExtension::PoolObjects::Ins()->Spawn(visitorTemplate.Get(), spawnPosition->Position());
  if (!visitor) return nullptr;
  // Keyed by visitor, so a pooled visitor that is spawned again replaces its old entry. Listening
  // starts before Resetstate, so nothing it raises is missed.
  goHomeSubscriptions_[visitor] = visitor->OnGoHome.Listen([this](VisitorBotR* v) { OnCustomerGoHome(v); });
  visitor->Resetstate(this);
  return visitor;
}

void ExhibitionTankManagerR::Queue(VisitorBotR* customer) {
  if (!customer) return;
  Prune();
  if (queuePositions.empty()) {
    engine::Log::Warning("[ExhibitionTankManagerR] '" + gameObject()->Path() + "' has no queuePositions");
    return;
  }
  // The size before the push is the new visitor's index. With 4 positions and 6 already waiting,
  // min(6, 3) gives slot 3: those beyond the last position share it.
  const size_t slot = std::min(queuingCustomers.size(), queuePositions.size() - 1);
  if (engine::Transform* p = queuePositions[slot].Get()) customer->SetDestination(p->Position());
  queuingCustomers.emplace_back(customer);
}

void ExhibitionTankManagerR::NextQueue() {
  for (size_t i = 0; i < queuingCustomers.size() && !queuePositions.empty(); ++i) {
    engine::Transform* p = queuePositions[std::min(i, queuePositions.size() - 1)].Get();
    if (VisitorBotR* v = queuingCustomers[i].Get(); v && p) v->SetDestination(p->Position());
  }
}

// Frees a place inside but moves nobody; the next CheckQueue fills it.
void ExhibitionTankManagerR::OnCustomerGoHome(VisitorBotR* customer) {
  std::erase_if(visitingBots, [customer](const engine::Ref<VisitorBotR>& v) { return v.Get() == customer; });
}

engine::Transform* ExhibitionTankManagerR::GetRandomWatchPoint() {
  // Two visitors sent to one point push each other about and one of them never arrives, so a
  // point another visitor inside holds (or walks to) is left out while a free one remains.
  std::vector<engine::Transform*> all, free;
  for (const auto& p : visitPositions) {
    engine::Transform* point = p.Get();
    if (!point) continue;
    all.push_back(point);
    const bool taken = std::any_of(visitingBots.begin(), visitingBots.end(),
                                   [point](const engine::Ref<VisitorBotR>& v) { return v && v->VisitingPoint() == point; });
    if (!taken) free.push_back(point);
  }
  // With 3 points of which 1 is held, the draw is between the 2 free ones; with all 3 held it is
  // among all 3.
  const std::vector<engine::Transform*>& from = free.empty() ? all : free;
  if (from.empty()) return nullptr;
  return from[static_cast<size_t>(world().random.Range(0, static_cast<int>(from.size())))];
}

VisitorBotR* ExhibitionTankManagerR::QueuedAt(size_t i) const {
  return i < queuingCustomers.size() ? queuingCustomers[i].Get() : nullptr;
}

bool ExhibitionTankManagerR::IsViewing(const VisitorBotR* customer) const {
  return std::any_of(visitingBots.begin(), visitingBots.end(), [customer](const auto& v) { return v.Get() == customer; });
}
