/*
 * Runs the player character. Start places the camera and the saved position; then Update passes
 * the catching flag to the mover, pulses the zones the player stands in, and saves the position at
 * intervals. Stick input, ground, sea and air reports, vehicle changes and animation events arrive
 * through subscriptions made in RegisterEvents. The flags isDiving and isDeepDiving tie these
 * handlers together: while either is set, stick input is dropped, and landing, entering the sea or
 * the end of the animation clears it. Caught creatures live in two bags, one with a capacity and
 * one for the collection that purchases spend from.
 */
#include "game/player/PlayerR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/gui/GUIController.h"
#include "engine/tween/Tweens.h"
#include "game/flow/AnimationEventTriggerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/flow/Constants.h"
#include "game/flow/GameManagerR.h"
#include "game/player/ControlPositionJoyStick.h"
#include "game/player/EnvirontmentCheckerR.h"
#include "game/player/FishBagR.h"
#include "game/player/FishCatcherR.h"
#include "game/player/FishermanAnimatorR.h"
#include "game/player/FootPrinterR.h"
#include "game/player/PlayerConst.h"
#include "game/player/PlayerMoverR.h"
#include "game/player/PlayerTriggers.h"
#include "game/player/SwimSetR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/vehicles/PlayerVehicleManagerR.h"
#include "game/vehicles/VehicleR.h"
#include "game/seafloor/StaticMarinerR.h"

ENGINE_COMPONENT(PlayerR);

PlayerR::PlayerR() {
  // Seconds between stay pulses and between position saves. VisitFields visits both callers too,
  // so authored data can replace these values.
  caller.timeDelay = 0.1f;
  saveCaller.timeDelay = 1.0f;
}

PlayerR::~PlayerR() = default;

// These accessors give null until GetNecessaryComponents has run, and afterwards too when the
// object lacks that part, so callers have to check.
PlayerMoverR* PlayerR::Mover() const { return mover_.Get(); }
FishermanAnimatorR* PlayerR::AnimationController() const { return animator_.Get(); }
EnvirontmentCheckerR* PlayerR::environtmentChecker() const { return checker_.Get(); }
SwimSetR* PlayerR::swimSet() const { return swimSet_.Get(); }
PlayerVehicleManagerR* PlayerR::VehicleManager() const { return vehicleManager_.Get(); }
bool PlayerR::IsMoving() const { return mover_ && mover_->IsMoving; }

// Parts of the model are looked up among the children, the others on the player's own object. A
// part that is not found stays null, which is why the handlers below test each one before use. The
// foot printer list is emptied first so that a second call does not list them twice.
void PlayerR::GetNecessaryComponents() {
  FisherManR::GetNecessaryComponents();
  swimSet_ = GetComponentInChildren<SwimSetR>(true);
  animator_ = GetComponentInChildren<FishermanAnimatorR>(true);
  mover_ = GetComponent<PlayerMoverR>();
  animationEvents_ = GetComponentInChildren<AnimationEventTriggerR>(true);
  checker_ = GetComponent<EnvirontmentCheckerR>();
  vehicleManager_ = GetComponent<PlayerVehicleManagerR>();
  footPrinters_.clear();
  for (FootPrinterR* f : GetComponentsInChildren<FootPrinterR>(true)) footPrinters_.emplace_back(f);
}

// Prepares movement, the swim set and both bags. The bags must exist and be loaded before
// SetMainBag and TurnOnNormalFishBag, because those and the full marker work on the main bag.
void PlayerR::Init() {
  FisherManR::Init();
  if (mover_) mover_->CanMove = true;
  IsActiving = true;
  if (swimSet_) {
    swimSet_->SetOwner(this);
    swimSet_->Active(false);
  }
  // The authored height is noted before a vehicle can move the marker; OnChangeVehicle puts it
  // back when the player is on foot again.
  if (maxObject) onFootMaxLocalY_ = maxObject->transform()->LocalPosition().y;
  mainBag_ = std::make_unique<BagDataR>(false);
  infinityBag_ = std::make_unique<BagDataR>(true);
  GameManagerR* gm = GameManagerR::Ins();
  // The limit has to be set before the load in the next step, since loading cuts quantities down
  // to it. Without a game manager or configs, the default of a fresh AquariumConfigsR applies.
  mainBag_->SetLoadLimit(gm && gm->Configs() ? gm->Configs()->MainBagLoadLimit : AquariumConfigsR{}.MainBagLoadLimit);
  // A bag that could not be read is not saved this session, so its stored text outlives it.
  mainBag_->SetSaveKeyAndLoad(PlayerConst::MAIN_BAG_SAVE_KEY);
  infinityBag_->SetSaveKeyAndLoad(PlayerConst::INFINITY_BAG_SAVE_KEY);
  // The base gets a plain pointer; mainBag_ keeps ownership, so the bag has to live as long as the
  // base may use it.
  SetMainBag(mainBag_.get());
  TurnOnNormalFishBag();
  // Capacity stays 0 until the bag upgrade sets it: the catcher is off and the full marker shows
  // meanwhile.
  if (FishCatcherR* c = Catcher()) c->Active(mainBag_->CanGet());
  ShowFull(IsFull());
}

void PlayerR::RegisterEvents() {
  FisherManR::RegisterEvents();
  // Kept in a set dropped on destruction, so a reloaded map leaves no listener on static events.
  subscriptions_ += ControlPositionJoyStick::OnChangeMoveInput.Listen(this, &PlayerR::OnChangeMovementInput);
  if (EnvirontmentCheckerR* c = checker_.Get()) {
    subscriptions_ += c->OnGround.Listen(this, &PlayerR::OnGround);
    subscriptions_ += c->OnEnterGround.Listen(this, &PlayerR::OnEnterGround);
    subscriptions_ += c->OnExitGround.Listen(this, &PlayerR::OnExitGround);
    subscriptions_ += c->OnSea.Listen(this, &PlayerR::OnSea);
    subscriptions_ += c->OnEnterSea.Listen(this, &PlayerR::OnEnterSea);
    subscriptions_ += c->OnExitSea.Listen(this, &PlayerR::OnExitSea);
    subscriptions_ += c->OnAir.Listen(this, &PlayerR::OnAir);
    subscriptions_ += c->OnEnterAir.Listen(this, &PlayerR::OnEnterAir);
    subscriptions_ += c->OnExitAir.Listen(this, &PlayerR::OnExitAir);
  }
  if (PlayerVehicleManagerR* m = vehicleManager_.Get()) {
    subscriptions_ += m->OnSetVehicle.Listen(this, &PlayerR::OnSetVehicle);
    subscriptions_ += m->OnChangeVehicle.Listen(this, &PlayerR::OnChangeVehicle);
  }
  if (AnimationEventTriggerR* t = animationEvents_.Get()) {
    // The tokens are kept because unregistering needs both the event name and its token; 0 stands
    // for not registered.
    pickToken_ = t->RegisterEvent("DeepDivePick", [this] { DeepDivePick(); });
    endToken_ = t->RegisterEvent("EndDiving", [this] { FinishDeepDive(); });
  }
}

// Undoes RegisterEvents and also stops the two dive tweens, which would otherwise go on moving the
// transform. Resetting the tokens makes a second call harmless.
void PlayerR::UnregisterEvents() {
  subscriptions_.Clear();
  if (AnimationEventTriggerR* t = animationEvents_.Get()) {
    if (pickToken_) t->UnregisterEvent("DeepDivePick", pickToken_);
    if (endToken_) t->UnregisterEvent("EndDiving", endToken_);
  }
  pickToken_ = endToken_ = 0;
  diveMoveX_.Kill();
  diveMoveZ_.Kill();
}

// The camera follows startCFT when one is set, otherwise the player, until the first real stick
// movement calls RefocusCamera.
void PlayerR::SetUpStartState() {
  if (CameraControllerR* cam = CameraControllerR::Ins()) cam->SetCameraFollow(startCFT ? startCFT.Get() : transform(), true);
  LoadLastPosition();
}

void PlayerR::Update() {
  if (mover_) mover_->IsCatchingFish = Catcher() && Catcher()->IsCatching();
  TriggerStay();
  if (engine::Input::GetKeyDown("Space")) Dive();
  if (saveCaller.Call()) Save();
}

// Looks in the live list, not in the copy that TriggerStay walks, so it also tells whether a zone
// was left during the current round.
bool PlayerR::IsStaying(uint64_t id) const {
  return std::any_of(stayingTriggers_.begin(), stayingTriggers_.end(), [id](const Staying& s) { return s.id == id; });
}

// A zone object may carry one or more of the three trigger interfaces, and each is looked up
// separately. Only stay zones are remembered; enter and exit are one-time calls.
void PlayerR::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* g = other.gameObject();
  if (auto* enter = g->GetComponent<IPlayerEnterTrigger>()) enter->OnPlayerEnter(this);
  if (auto* stay = g->GetComponent<IPlayerStayTrigger>()) {
    // One entry per object, so a repeated enter does not double its pulses. The entry holds the
    // zone twice: owner is a reference that shows when the component has died, while trigger is a
    // plain pointer that may be used only after owner was checked.
    if (!IsStaying(g->InstanceId()))
      stayingTriggers_.push_back({g->InstanceId(), dynamic_cast<engine::Component*>(stay), stay});
  }
}

// The exit call comes before the entry is dropped, so during OnPlayerExit the zone still counts as
// one the player stays in. Erasing an id that is not listed does nothing.
void PlayerR::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* g = other.gameObject();
  if (auto* exit = g->GetComponent<IPlayerExitTrigger>()) exit->OnPlayerExit(this);
  const uint64_t id = g->InstanceId();
  std::erase_if(stayingTriggers_, [id](const Staying& s) { return s.id == id; });
}

void PlayerR::TriggerStay() {
  // No zone pulses before the first real stick movement, so a player restored inside a zone does
  // not set it off by standing there. The timer is not asked until then either.
  if (!isStartedWalk || !caller.Call()) return;
  // A zone may unlock, hide or remove itself (or others) during its pulse: walk a copy, and
  // skip entries that left, hid or died meanwhile. A hidden zone sends no exit, so it is
  // dropped here; showing it again brings a fresh entry.
  const auto gone = [](const Staying& s) { return !s.owner || !s.owner->gameObject()->ActiveInHierarchy(); };
  std::erase_if(stayingTriggers_, gone);
  const std::vector<Staying> round = stayingTriggers_;
  for (const Staying& s : round) {
    // Both tests run again for each entry because an earlier pulse may have changed things. With
    // zones A, B and C, if A's pulse hides B, the round skips B and still reaches C.
    if (gone(s) || !IsStaying(s.id)) continue;
    s.trigger->OnPlayerStay(this);
  }
  // Sweeps once more so that zones hidden during this round are gone at once and
  // StayingTriggerCount does not include them until the next pulse.
  std::erase_if(stayingTriggers_, gone);
}

// Sends the stick to the mover, the animator and the vehicle. It does nothing while the player is
// inactive or in either kind of dive, so those phases keep the motion they set themselves.
void PlayerR::OnChangeMovementInput(engine::Vector2 input) {
  if (!IsActiving || isDiving || isDeepDiving) return;
  // The scaled value feeds everything below. A full stick of length 1 gives an animation speed of
  // 0.5 on the ground, but 0.4 and thus 0.2 in the air.
  if (checker_ && checker_->IsOnAir) input *= 0.4f;
  if (mover_) mover_->OnChangeMovementInput(input);
  const float m = glm::length(input);
  // The threshold is applied after the air scaling, so in the air the stick must pass 0.25 to
  // count as movement.
  if (m > 0.1f) {
    OnMove();
    if (!isStartedWalk) {
      RefocusCamera();
      isStartedWalk = true;
    }
  }
  // Set below the threshold as well, so a released stick brings both speeds back to 0.
  if (animator_) animator_->targetMoveSpeed = m * 0.5f;
  if (vehicleManager_) vehicleManager_->SetVehicleSpeed(m * 0.5f);
}

void PlayerR::Save() { SaveStoreExtension::SetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, transform()->Position()); }

// The current position is the fallback when none is stored. The lift of one unit applies either
// way: a saved height of 0.5 puts the player at 1.5.
void PlayerR::LoadLastPosition() {
  const engine::Vector3 p = SaveStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, transform()->Position());
  // Off and on, so that the body starts from the new place instead of sweeping to it.
  gameObject()->SetActive(false);
  transform()->SetPosition(p + engine::Vector3(0.0f, 1.0f, 0.0f));
  gameObject()->SetActive(true);
}

// Adds to the collection, not to the main bag with its capacity. When the bag refuses the
// quantity, as it does a negative one, Get returns null and no collect report goes out.
void PlayerR::Collect(MarinerDataR* data, int quantity) {
  if (!data || !infinityBag_) return;
  // The bag panel's flying icon starts where the bag model takes things in, as for a catch.
  FishBagR* model = CurrentBag();
  if (MarinerBagData* entry = infinityBag_->Get(data, quantity))
    infinityBag_->OnCollect(entry, model ? model->UICollectFishPosition() : transform());
}

int PlayerR::GetCollectionQuantity(const MarinerDataR* data) const {
  if (!data || !infinityBag_) return 0;
  const MarinerBagData* entry = infinityBag_->GetBagData(data->ID);
  return entry ? entry->Quantity : 0;
}

bool PlayerR::TrySpend(MarinerDataR* data, int quantity) {
  if (!data) return false;
  // Tested before the bag is asked, because TryPop fails for a kind that was never collected, even
  // for a quantity of 0.
  if (quantity <= 0) return true;  // a free record costs nothing
  if (infinityBag_ && infinityBag_->TryPop(data, quantity)) return true;
  GameManagerR* gm = GameManagerR::Ins();
  // The offer is a fixed configured amount, not the shortfall: with 3 owned and 10 needed it is
  // still BaseStaticMarinerUnit units. The purchase itself is not retried.
  OfferMoreMariner(data, gm && gm->Configs() ? gm->Configs()->BaseStaticMarinerUnit : AquariumConfigsR{}.BaseStaticMarinerUnit);
  return false;
}

bool PlayerR::TrySpend(const QuantityData<MarinerDataR>& requirement) {
  MarinerDataR* kind = requirement.Data.Get();
  // The catalog's own record of that kind, so that the collection and the offer name one record.
  const DataManagerR* profile = DataManagerR::Ins();
  // Without a profile, a kind or a matching ID the requirement's own record is used, and a null
  // kind ends in TrySpend returning false.
  if (const ListMarinerDataR* catalog = profile && kind ? profile->AllMarinerDatas.get() : nullptr)
    if (MarinerDataR* same = catalog->GetData(kind->ID)) kind = same;
  return TrySpend(kind, requirement.Quantity);
}

void PlayerR::OfferMoreMariner(MarinerDataR* data, int quantity) {
  using KeloExtension::GUI::GUIController;
  GUIController* gui = GUIController::Ins();
  if (!data) return;
  if (!gui || !gui->GetGUI(GuiNameR::CoinReward)) {
    engine::Log::Warning("[PlayerR] no " + GuiNameR::CoinReward + " screen; more " + data->Name + " cannot be offered");
    return;
  }
  // The popup may outlive the player, so the callback holds a reference and asks it again when the
  // answer comes. The record is held as a plain pointer and must stay alive until then.
  engine::Ref<PlayerR> self(this);
  std::function<void(bool)> result = [self, data, quantity](bool taken) {
    if (PlayerR* p = self.Get(); p && taken) p->Collect(data, quantity);
  };
  gui->ShowGUI(GuiNameR::CoinReward, KeloExtension::GUI::GuiParams{"More " + data->Name, data->GetBigAvatar(),
                                                                   "x" + std::to_string(quantity), result});
}

void PlayerR::Active(bool value, bool playEffect) {
  FisherManR::Active(value, playEffect);
  gameObject()->SetActive(value);
}

// Read both when the bonus is added and when it is taken away, so the configured value must not
// change while the glass tank is in use, or the capacity would not return to its old value.
int PlayerR::GlassTankBonusCapacity() const {
  GameManagerR* gm = GameManagerR::Ins();
  return gm && gm->Configs() ? gm->Configs()->GlassTankBonusCapacity : AquariumConfigsR{}.GlassTankBonusCapacity;
}

// Switches the bag model, then the visible objects, then refills. fishBag is set first so that
// whatever ToggleBag triggers already finds the new model.
void PlayerR::TurnOnGlassTank() {
  if (!specialFishbag) {
    engine::Log::Warning("[PlayerR] " + gameObject()->Path() + ": no glass tank (specialFishbag)");
    return;
  }
  fishBag = specialFishbag;
  if (normalFishbag) normalFishbag->ClearStoredFishes();
  ToggleBag(true);
  // Emptied before filling, so calling this again refreshes the shown creatures instead of
  // stacking a second set on them.
  specialFishbag->ClearStoredFishes();
  if (BagDataR* bag = MainBagData()) specialFishbag->StoreFish(*bag);
  // The flag keeps the bonus from being added twice: with capacity 20 and a bonus of 10, the first
  // call gives 30 and a second leaves it at 30.
  if (!isUsingGlassTank && MainBagData())
    MainBagData()->SetCapacity(engine::SaturatingAdd(MainBagData()->Capacity(), GlassTankBonusCapacity()));
  isUsingGlassTank = true;
}

void PlayerR::TurnOnNormalFishBag() {
  if (normalFishbag) fishBag = normalFishbag;
  ToggleBag(false);
  if (specialFishbag) specialFishbag->ClearStoredFishes();
  // The bonus is taken off only if it was added, so the call from Init or a repeated call leaves
  // the capacity alone. The floor of 0 covers a capacity that was set below the bonus in the
  // meantime.
  if (isUsingGlassTank && MainBagData())
    MainBagData()->SetCapacity(std::max(0, MainBagData()->Capacity() - GlassTankBonusCapacity()));
  isUsingGlassTank = false;
}

// Changes only what is seen: the objects, the arm pose and the full marker. fishBag and the
// capacity are left to the two callers above.
void PlayerR::ToggleBag(bool isGlassTank) {
  if (specialFishbag) specialFishbag->gameObject()->SetActive(isGlassTank);
  if (normalFishbag) normalFishbag->gameObject()->SetActive(!isGlassTank);
  // The glass tank is held in front, in both arms.
  if (animator_) animator_->carrying = isGlassTank;
  ShowFull(IsFull());
}

// Starts only from the ground and not during another dive. isDiving then holds back stick input
// and the fall animation until OnEnterGround or OnEnterSea clears it.
void PlayerR::Dive() {
  if (!checker_ || !checker_->IsOnGround || isDiving) return;
  isDiving = true;
  if (animator_) {
    animator_->SetRandomDiveStyle();
    animator_->ChangeMotionState(CharacterMotionState::Dive);
  }
  if (mover_) {
    mover_->isJumping = true;
    mover_->fallVelocity = 12;
    mover_->jumpForce = 9;
  }
}

void PlayerR::Up() {
  if (mover_) mover_->Jump(0, 14);
}

StaticMarinerR* PlayerR::CollectingMariner() const { return collectingMariner_.Get(); }

// Starts a sequence that the animation carries on: DeepDivePick collects partway through and
// FinishDeepDive gives control back. A call during a running dive is ignored, so the first
// creature stays the target.
void PlayerR::DeepDive(StaticMarinerR* creature) {
  if (!creature || isDeepDiving) return;
  if (mover_) mover_->CanMove = false;
  SpawnWaterSplash();
  if (FishCatcherR* c = Catcher()) c->Active(false);
  const engine::Vector3 at = creature->transform()->Position();
  // Tweens of an earlier dive are stopped first, or two of them would pull the player towards
  // different places.
  diveMoveX_.Kill();
  diveMoveZ_.Kill();
  // Only X and Z move; the player's own height stays, and the way down is left to the animation
  // through deepDiveDepth.
  diveMoveX_ = engine::Tweens::MoveX(transform(), at.x, 0.2f);
  diveMoveZ_ = engine::Tweens::MoveZ(transform(), at.z, 0.2f);
  if (mover_) mover_->SetTargetRotation(creature->transform()->Rotation());
  collectingMariner_ = creature;
  isDeepDiving = true;
  if (animator_) {
    // Player at height 0 and creature at -6 give a depth of 6; a creature above the player gives
    // 0.
    animator_->deepDiveDepth = std::max(0.0f, transform()->Position().y - at.y);
    animator_->DeepDive();
  }
}

// The target is cleared at once, so a second pick event in the same dive collects nothing. A
// creature that vanished before the pick leaves the reference empty and ends here too.
void PlayerR::DeepDivePick() {
  StaticMarinerR* creature = collectingMariner_.Get();
  if (!creature) return;
  collectingMariner_ = nullptr;
  MarinerDataR* kind = creature->Data();
  // Raised before Collect, so listeners still see the collection without the new units. BeCatched
  // comes last, after the creature's record has been read.
  OnDivePickMariner(kind);
  GameManagerR* gm = GameManagerR::Ins();
  Collect(kind, gm && gm->Configs() ? gm->Configs()->BaseStaticMarinerUnit : AquariumConfigsR{}.BaseStaticMarinerUnit);
  creature->BeCatched();
}

// The guard lets a stray EndDiving event pass without a splash or a change to movement. The
// catcher comes back only when the main bag has room; otherwise it stays off.
void PlayerR::FinishDeepDive() {
  if (!isDeepDiving) return;
  if (mover_) mover_->CanMove = true;
  SpawnWaterSplash();
  if (FishCatcherR* c = Catcher(); c && MainBagData() && MainBagData()->CanGet()) c->Active(true);
  isDeepDiving = false;
}

void PlayerR::OnGround() {
  for (const auto& f : footPrinters_)
    if (f) f->Active(false);
  if (!animator_) return;
  // Sea wins over ground, so a player standing on the bottom in the water swims. Out of the water
  // a running dive keeps its pose.
  if (checker_ && checker_->IsOnSea) animator_->ChangeMotionState(CharacterMotionState::Swim);
  else if (!isDiving) animator_->ChangeMotionState(CharacterMotionState::Locomotion);
}

// Landing ends a dive that missed the water, which also lets stick input through again.
void PlayerR::OnEnterGround() {
  OnChangeEnvironment(VehicleType::Ground);
  isDiving = false;
  if (mover_) mover_->EndJump();
}

void PlayerR::OnExitGround() {
  if (mover_) mover_->ResetFallSpeed();
}

void PlayerR::OnSea() {
  OnChangeEnvironment(VehicleType::Water);
  if (animator_) animator_->ChangeMotionState(CharacterMotionState::Swim);
}

void PlayerR::OnEnterSea() {
  if (swimSet_) swimSet_->Active(true);
  // Any jump ends in the water, also the hop of a purchase, or the stick would stay ignored.
  if (mover_) mover_->EndJump();
  // The splash belongs to dives; walking into the sea makes none. Clearing the flag gives the
  // stick back to the player.
  if (isDiving) {
    isDiving = false;
    SpawnWaterSplash();
  }
  if (vehicleManager_) vehicleManager_->ChangeVehicle(VehicleType::Water);
}

void PlayerR::OnExitSea() {
  if (swimSet_) swimSet_->Active(false);
  WaterOut();
  if (vehicleManager_) vehicleManager_->ChangeVehicle(VehicleType::Ground);
}

// The vehicle is only switched off while airborne and stays the current one, so OnExitAir can
// switch the same one on again.
void PlayerR::OnEnterAir() {
  if (vehicleManager_) vehicleManager_->SetCurrentVehicleActive(false);
}

void PlayerR::OnExitAir() {
  if (vehicleManager_) vehicleManager_->SetCurrentVehicleActive(true);
}

// Skipped during a deep dive so that its clip is not replaced. No vehicle data means animation 0.
void PlayerR::OnSetVehicle(VehicleType type, VehicleDataR* data) {
  if (isDeepDiving || !animator_) return;
  animator_->ChangeVehicle(type, data ? data->AnimationID : 0);
}

// A new vehicle sets the player up itself in BeEquiped; with none, the three settings below are
// put back here.
void PlayerR::OnChangeVehicle(VehicleR* vehicle) {
  if (vehicle) {
    vehicle->BeEquiped(this);
    return;
  }
  SetMaxLocalYPos(onFootMaxLocalY_);
  if (mover_) mover_->SetVehicle(nullptr);
  if (FishCatcherR* c = Catcher()) c->SetReduceTimeCatch(0);
}

void PlayerR::SetMaxLocalYPos(float y) {
  if (!maxObject) return;
  engine::Transform* t = maxObject->transform();
  engine::Vector3 p = t->LocalPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

void PlayerR::OnAir() {
  // A dive keeps its own pose on the way down instead of changing to the fall.
  if (!isDiving && animator_) animator_->ChangeMotionState(CharacterMotionState::Fall);
}

namespace {
// Relies on Range leaving out its upper end: three clips give index 0, 1 or 2. An empty list
// returns before a number is drawn.
void PlayOneOf(const std::vector<engine::AssetRef<engine::AudioClip>>& clips, engine::World& world) {
  auto* audio = KeloExtension::AudioManager::Ins();
  if (!audio || clips.empty()) return;
  audio->PlaySFX(clips[static_cast<size_t>(world.random.Range(0, static_cast<int>(clips.size())))].Shared());
}
}  // namespace

// Used where a dive enters the sea and at both ends of a deep dive. The sound does not depend on
// the pool, so it plays even when no effect can be spawned.
void PlayerR::SpawnWaterSplash() {
  engine::Log::Info("Water splash");
  PlayOneOf(diveEndSounds, world());
  auto* pool = KeloExtension::PoolObjects::Ins();
  if (!pool || !waterSplash) return;
  if (KeloExtension::RecylableObject* fx = pool->Spawn(waterSplash.Get(), transform()->Position() + engine::Vector3(0, 1.2f, 0)))
    fx->transform()->SetLocalScale(engine::Vector3(1.2f));
}

void PlayerR::WaterOut() {
  if (getWetParticle) getWetParticle->Play();
  PlayOneOf(outWaterSounds, world());
}

// Covers the authored fields only. Running state such as isDiving, the bags and the component
// references is left out and built up again at start.
void PlayerR::VisitFields(engine::FieldVisitor& v) {
  FisherManR::VisitFields(v);
  engine::Field(v, "startCFT", startCFT);
  engine::Field(v, "caller", caller);
  engine::Field(v, "saveCaller", saveCaller);
  engine::Field(v, "normalFishbag", normalFishbag);
  engine::Field(v, "specialFishbag", specialFishbag);
  engine::Field(v, "getWetParticle", getWetParticle);
  engine::Field(v, "waterSplash", waterSplash);
  engine::Field(v, "diveEndSounds", diveEndSounds);
  engine::Field(v, "outWaterSounds", outWaterSounds);
}
