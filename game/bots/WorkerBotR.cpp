/*
 * Gives the worker's states their actions: picking a creature to chase and a tank to fill,
 * jumping, and moving creatures through the bag. The unlock event starts the cycle after a short
 * delay. From then on the states call in here, while surface events switch speed, swim set and
 * motion state on their own. A catch is kept twice, as a count in the bag data and as a creature
 * in the bag model, and the count decides what can be delivered. Init must run before the first
 * catch, because it makes the bag data, which is then used without a null check.
 */
#include "game/bots/WorkerBotR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "foundation/common/PoolObjects.h"
#include "game/bots/WorkerStates.h"
#include "game/facilities/FishTankR.h"
#include "game/facilities/LockedFeatureR.h"
#include "game/flow/AquariumManagerR.h"
#include "game/sealife/FishManagerR.h"
#include "game/sealife/FishR.h"

ENGINE_COMPONENT(WorkerBotR);

namespace {
const engine::LogChannel kLog{"[WorkerBotR] "};

// Kinds match by ID, not by pointer; a tank without a kind matches nothing.
bool SameKind(const MarinerDataR* a, const std::string& id) { return a && a->ID == id; }
}  // namespace

void WorkerBotR::VisitFields(engine::FieldVisitor& v) {
  BotR::VisitFields(v);
  engine::Field(v, "getWetParticle", getWetParticle);
  engine::Field(v, "groundMoveSpeed", groundMoveSpeed);
  engine::Field(v, "waterMoveSpeed", waterMoveSpeed);
  engine::Field(v, "waterSplash", waterSplash);
  engine::Field(v, "Manager", Manager);
  engine::Field(v, "WorkingTanks", WorkingTanks);
  engine::Field(v, "WorkingFishPools", WorkingFishPools);
  engine::Field(v, "RestPoint", RestPoint);
  engine::Field(v, "CatchFishRange", CatchFishRange);
}

// --- creation ---

void WorkerBotR::GetNeccessaryComponents() {
  BotR::GetNeccessaryComponents();
  environmentChecker_ = GetComponent<EnvirontmentCheckerR>();
  jumper_ = GetComponent<CharacterJumperR>();
  swimSet_ = GetComponentInChildren<SwimSetR>(true);
  bag_ = GetComponentInChildren<FishBagR>(true);
  animator_ = GetComponentInChildren<FishermanAnimatorR>(true);
  locked_ = GetComponent<LockedFeatureR>();
  const std::string path = gameObject()->Path();
  if (!environmentChecker_) kLog.Warning(path + ": no EnvirontmentCheckerR; it never notices the sea");
  if (!jumper_) kLog.Warning(path + ": no CharacterJumperR; it walks into the sea instead of jumping");
  if (!bag_) kLog.Warning(path + ": no FishBagR among its children; caught creatures are not shown");
  if (!locked_) kLog.Warning(path + ": no LockedFeatureR; it never starts working");
  // The only way into SetUnlockState, so without a LockedFeatureR the first state is never
  // entered.
  if (locked_) unlockSub_ = locked_->OnSetUnlockState.Listen([this] { SetUnlockState(); });
}

void WorkerBotR::RegisterEvents() {
  BotR::RegisterEvents();
  EnvirontmentCheckerR* c = EnvironmentChecker();
  // Without a checker none of the handlers below is hooked up, so the swim speed and swim motion
  // never set in.
  if (!c) return;
  // Only these three do anything; the other surface events are left alone.
  surfaceSubs_.push_back(c->OnEnterGround.Listen([this] { OnEnterGround(); }));
  surfaceSubs_.push_back(c->OnEnterSea.Listen([this] { OnEnterSea(); }));
  surfaceSubs_.push_back(c->OnExitSea.Listen([this] { OnExitSea(); }));
}

void WorkerBotR::Init() {
  BotR::Init();
  NewStateMachine();
  if (SwimSetR* s = SwimSet()) {
    s->SetUpgradeLevel(0);
    s->Active(false);
  }
  mainBagData_ = std::make_unique<BagDataR>(false);
  mainBagData_->SetCapacity(BagCapacity);
}

// The upgrade adds the same flat step on land and in water. With a speedIncrease of 0.5 at level
// 2, 3.5 becomes 4.5 and 2.5 becomes 3.5. The sum is worked out at the call, so this class passes
// on a raised level at the next entry to or exit from the sea.
float WorkerBotR::Upgraded(float speed) const {
  const BotMoverR* m = Mover();
  return m ? speed + m->speedIncrease * static_cast<float>(m->UpgradeLevel()) : speed;
}

void WorkerBotR::Start() {
  BotR::Start();
  if (BotMoverR* m = Mover()) m->SetSpeed(Upgraded(groundMoveSpeed));
}

void WorkerBotR::Update() {
  BotR::Update();
  if (FishermanAnimatorR* a = Animator(); a && Mover()) {
    a->SetMoveSpeed(Mover()->SpeedPercent() * AnimatorSpeedShare);
    // Laden with a catch, the worker walks with its arms full.
    a->carrying = MainBagData() && MainBagData()->GetCount() > 0;
  }
}

void WorkerBotR::SetUnlockState() {
  // A chain can set up a feature it leads to before that one is bought: only a bought worker works.
  if (LockedFeatureR* l = Locked(); l && !l->IsUnlocked()) return;
  if (BotMoverR* m = Mover()) m->Active(true);
  // Until the delay has passed the machine stands on its placeholder state, whose ticks do
  // nothing.
  DelayCall(StartDelay, [this] { ChangeState<WorkerIdleStateR>(); });
}

// --- surfaces ---

void WorkerBotR::OnEnterGround() { StopJump(); }

void WorkerBotR::OnEnterSea() {
  // Ends the dive first: this turns the mover back on before it gets its water speed, and Swim
  // then replaces the Dive motion.
  StopJump();
  if (FishermanAnimatorR* a = Animator()) a->ChangeMotionState(CharacterMotionState::Swim);
  if (SwimSetR* s = SwimSet()) s->Active(true);
  if (BotMoverR* m = Mover()) m->SetSpeed(Upgraded(waterMoveSpeed));
}

void WorkerBotR::OnExitSea() {
  if (SwimSetR* s = SwimSet()) s->Active(false);
  if (getWetParticle) getWetParticle->Play();
  if (FishermanAnimatorR* a = Animator()) a->ChangeMotionState(CharacterMotionState::Locomotion);
  if (BotMoverR* m = Mover()) m->SetSpeed(Upgraded(groundMoveSpeed));
}

// A call in mid-jump is ignored. Without a jumper it returns before the mover is switched off, so
// the worker can still walk into the sea.
void WorkerBotR::Jump() {
  CharacterJumperR* j = Jumper();
  if (!j || j->IsJumping()) return;
  j->Jump(JumpForce, JumpFallVelocity);
  if (BotMoverR* m = Mover()) m->Active(false);
  if (FishermanAnimatorR* a = Animator()) a->ChangeMotionState(CharacterMotionState::Dive);
}

// Runs on each surface entry, but only a real jump gets past the check: a worker that walks into
// the sea makes no splash.
void WorkerBotR::StopJump() {
  CharacterJumperR* j = Jumper();
  if (!j || !j->IsJumping()) return;
  if (BotMoverR* m = Mover()) m->Active(true);
  j->StopJump();
  SpawnWaterSplash();
}

void WorkerBotR::SpawnWaterSplash() {
  auto* pool = KeloExtension::PoolObjects::Ins();
  if (!pool || !waterSplash) return;
  const engine::Vector3 at = transform()->Position() + engine::Vector3(0, SplashHeight, 0);
  if (KeloExtension::RecylableObject* fx = pool->Spawn(waterSplash.Get(), at))
    fx->transform()->SetLocalScale(engine::Vector3(SplashScale));
}

// --- tanks and pools ---

bool WorkerBotR::IsFree(const FishR* fish) {
  return fish && !fish->IsInPool() && fish->gameObject()->ActiveInHierarchy() && fish->IsActiving() && fish->IsFree() &&
         !fish->IsBeingCatched();
}

bool WorkerBotR::CanDropInto(FishTankR* tank) {
  return tank && tank->gameObject()->ActiveInHierarchy() && tank->IsUnlocked() && tank->CanGetFish();
}

bool WorkerBotR::CanCatchFish() {
  // Only tanks are asked here; whether a pool can supply them is judged in
  // GetRandomCatchableFishManager. With no working tanks the answer is false and the worker keeps
  // resting.
  return std::any_of(WorkingTanks.begin(), WorkingTanks.end(), [](const engine::Ref<FishTankR>& t) { return CanDropInto(t.Get()); });
}

const std::vector<engine::Ref<FishManagerR>>& WorkerBotR::FishPools() {
  if (poolsResolved_ || !WorkingFishPools.empty()) return WorkingFishPools;
  // Set before the search, so a search that finds nothing is not repeated, nor its warning, at
  // every logic step.
  poolsResolved_ = true;
  for (FishManagerR* pool : world().FindObjectsOfType<FishManagerR>(true)) {
    const MarinerDataR* kind = pool->MarinerData();
    if (!kind) continue;
    // One matching tank is enough, so a pool is added once even when several tanks hold its kind.
    const bool wanted = std::any_of(WorkingTanks.begin(), WorkingTanks.end(), [kind](const engine::Ref<FishTankR>& t) {
      return t && SameKind(t->MarinerData(), kind->ID);
    });
    if (wanted) WorkingFishPools.emplace_back(pool);
  }
  if (WorkingFishPools.empty()) kLog.Warning(gameObject()->Path() + ": no sea pool holds a kind of its WorkingTanks; it catches nothing");
  return WorkingFishPools;
}

FishManagerR* WorkerBotR::GetRandomCatchableFishManager() {
  std::vector<FishManagerR*> catchable;
  for (const engine::Ref<FishManagerR>& ref : FishPools())
    if (FishManagerR* pool = ref.Get(); pool && pool->MarinerData() && pool->MarinerData()->CanCatch() &&
                                        GetDropableTank(pool->MarinerData()->ID))
      catchable.push_back(pool);
  // The pick below needs at least one entry. Each pool has one entry, however many creatures it
  // holds.
  if (catchable.empty()) return nullptr;
  return catchable[static_cast<size_t>(world().random.Range(0, static_cast<int>(catchable.size())))];
}

FishR* WorkerBotR::NearestFreeFish(const FishManagerR* pool) {
  if (!pool) return nullptr;
  // The pool's own answer stands when it is free, or when there is none at all; the scan below
  // runs only when that nearest creature is taken.
  if (FishR* nearest = pool->GetNearestFish(); !nearest || IsFree(nearest)) return nearest;
  const AquariumManagerR* map = AquariumManagerR::Ins();
  const FisherManR* focus = map ? map->FocusingFisherMan() : nullptr;
  const engine::Vector3 from = (focus ? focus->transform() : pool->transform())->Position();
  FishR* best = nullptr;
  float bestDistance = 0;
  for (const engine::Ref<FishR>& ref : pool->SpawnedFishes()) {
    FishR* f = ref.Get();
    if (!IsFree(f)) continue;
    const float d = engine::math::Distance(f->transform()->Position(), from);
    // The strict comparison keeps the first on a tie: of distances 7, 4 and 4 the second creature
    // wins.
    if (!best || d < bestDistance) {
      best = f;
      bestDistance = d;
    }
  }
  return best;
}

FishTankR* WorkerBotR::GetDropableTank(const std::string& kindId) {
  // List order is the priority: a full tank is passed over for the next one of the same kind.
  for (const engine::Ref<FishTankR>& ref : WorkingTanks)
    if (FishTankR* tank = ref.Get(); CanDropInto(tank) && SameKind(tank->MarinerData(), kindId)) return tank;
  return nullptr;
}

// --- the bag ---

void WorkerBotR::CatchFish(FishR* fish) {
  // Capacity is not checked here; CatchFishStateR asks CanGet after each catch and goes to deliver
  // once the bag is full.
  if (!fish) return;
  MarinerDataR* kind = fish->Data();
  fish->BeCatched();
  if (kind) MainBagData()->Get(kind, 1);
  else kLog.Warning(gameObject()->Path() + ": caught a creature of no kind; the bag stays as it was");
  // Without a bag model the creature is recycled, but its count stays, and TryPopFish later spawns
  // a replacement.
  if (FishBagR* b = Bag()) b->CatchFish(fish);
  else fish->Recyle();
}

FishR* WorkerBotR::TryPopFish(MarinerDataR* kind) {
  // The count goes down first, so a creature left in the model without a count is never handed
  // out.
  if (!kind || !MainBagData()->TryPop(kind, 1)) return nullptr;
  FishBagR* b = Bag();
  if (b)
    if (FishR* shown = b->GetFish(kind)) return shown;
  AquariumManagerR* map = AquariumManagerR::Ins();
  if (!map) {
    kLog.Warning(gameObject()->Path() + ": no AquariumManagerR to bring a " + kind->ID + " out of the bag; it is lost");
    return nullptr;
  }
  // Reached when the count had one but the model showed none; without a bag model the new creature
  // appears at the worker's own position.
  return map->SpawnFish(kind, (b ? b->GetFishPoint() : transform())->Position());
}
