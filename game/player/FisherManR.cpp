/*
 * Links a character's catch volume, its bag data and the bag model on its back. A completed catch
 * arrives through OnCatchedFish, is counted in the main bag at once, and is announced with
 * OnCollect only after the model's animation. Taking a creature out runs the other way: a unit
 * leaves the bag data first, then a model is found or spawned for it. Changes to the bag's count
 * or capacity come back through CheckMax, which switches the catcher and the full marker.
 * SetMainBag has to come before catches, pops or capacity changes, which do nothing without a bag.
 */
#include "game/player/FisherManR.h"

#include "engine/core/Log.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"
#include "game/flow/GameManagerR.h"
#include "game/player/FishBagR.h"
#include "game/player/FishCatcherR.h"
#include "game/profile/BagDataR.h"
#include "game/sealife/FishR.h"

void FisherManR::Awake() {
  GetNecessaryComponents();
  Init();
  RegisterEvents();
}

FishCatcherR* FisherManR::Catcher() const { return catcher_.Get(); }
FishBagR* FisherManR::CurrentBag() const { return fishBag.Get(); }

void FisherManR::GetNecessaryComponents() { catcher_ = GetComponentInChildren<FishCatcherR>(true); }

void FisherManR::Init() {
  if (FishCatcherR* c = catcher_.Get()) c->Active(IsActiving);
  ShowFull(false);
}

void FisherManR::RegisterEvents() {
  // The subscription is kept in a member, so listening lasts as long as this component holds it.
  if (FishCatcherR* c = catcher_.Get()) catchSub_ = c->OnCatchedFish.Listen(this, &FisherManR::CatchFish);
}

void FisherManR::Active(bool value, bool withEffect) {
  (void)withEffect;  // the smoke effect comes with the pooled effects
  IsActiving = value;
  ShowFull(IsFull());
  if (value) RefocusCamera();
}

void FisherManR::RefocusCamera() {
  if (CameraControllerR* cam = CameraControllerR::Ins())
    cam->SetCameraFollow(activeCFT ? activeCFT.Get() : transform(), true);
  OnRefocus(transform());
  if (AquariumManagerR* map = AquariumManagerR::Ins()) map->SetFocusingFisherMan(this);
  engine::Log::Info("Refocus camera");
}

// No bag counts as not full, and neither does a bag of infinite capacity, even when CanGet
// refuses.
bool FisherManR::IsFull() const { return mainBagData_ && !mainBagData_->CanGet() && !mainBagData_->IsInfinityCapacity(); }

void FisherManR::ShowFull(bool full) {
  if (maxObject) maxObject->SetActive(full);
  if (FishBagR* bag = fishBag.Get())
    if (bag->maxObject) bag->maxObject->SetActive(full);
}

void FisherManR::SetMainBag(BagDataR* bag) {
  // The old bag's subscriptions go first, so its later changes can't switch this character's
  // catcher; passing null just detaches.
  countSub_.Reset();
  capacitySub_.Reset();
  mainBagData_ = bag;
  if (!bag) return;
  countSub_ = bag->OnChangeGetCount.Listen([this](int) { CheckMax(); });
  capacitySub_ = bag->OnChangeCapacity.Listen([this](int) { CheckMax(); });
}

void FisherManR::CheckMax() {
  if (!IsActiving) return;
  if (FishCatcherR* c = catcher_.Get()) c->Active(mainBagData_ && mainBagData_->CanGet());
  ShowFull(IsFull());
}

void FisherManR::CatchFish(FishR* fish) {
  if (!fish || !mainBagData_) return;
  // The unit is booked before the animation starts, so the count, and through it CheckMax, doesn't
  // wait for the creature to land.
  MarinerBagData* entry = mainBagData_->Get(fish->Data(), 1);
  FishBagR* bag = fishBag.Get();
  if (!bag) {
    fish->Recyle();
    if (entry) mainBagData_->OnCollect(entry, transform());
    return;
  }
  // The callback runs later, when the bag's wobble ends, so it holds Refs and tests them again
  // instead of relying on this and the bag model still being there.
  engine::Ref<FisherManR> self = this;
  engine::Ref<FishBagR> model = bag;
  BagDataR* mainBag = mainBagData_;
  bag->CatchFish(fish, [self, model, mainBag, entry] {
    // The bag may have been handed to someone else meanwhile; the entry belongs to that bag.
    if (!self || !entry || self->MainBagData() != mainBag) return;
    mainBag->OnCollect(entry, model ? model->UICollectFishPosition() : self->transform());
  });
}

FishR* FisherManR::PopFirstFish() {
  if (!mainBagData_) return nullptr;
  MarinerDataR* kind = mainBagData_->PopFirst();
  return kind ? PopAvailableFish(kind) : nullptr;
}

FishR* FisherManR::PopAvailableFish(MarinerDataR* data) {
  FishBagR* bag = fishBag.Get();
  // The bag wobbles whether the creature comes from its stored models or has to be spawned.
  if (bag) bag->Pop();
  if (bag)
    if (FishR* stored = bag->GetFish(data)) return stored;
  AquariumManagerR* map = AquariumManagerR::Ins();
  if (!map) {
    engine::Log::Warning("[FisherManR] " + gameObject()->Path() + ": no AquariumManagerR to make the creature");
    return nullptr;
  }
  return map->SpawnFish(data, bag ? bag->GetFishPoint()->Position() : transform()->Position());
}

bool FisherManR::HasFish(const MarinerDataR* data) const { return mainBagData_ && mainBagData_->Has(data); }

FishR* FisherManR::TryPopFish(MarinerDataR* data) {
  if (!mainBagData_ || !mainBagData_->TryPop(data, 1)) return nullptr;
  return PopAvailableFish(data);
}

void FisherManR::SetBagCapacityLevel(int level) {
  if (!mainBagData_) return;
  int capacity = GetBagCapcityByLevel(level);
  if (isUsingGlassTank) {
    GameManagerR* gm = GameManagerR::Ins();
    // Level 3 gives 3 + 5 = 8, and the glass tank adds its bonus to that; without a game manager
    // or its configs, the default-constructed config supplies the bonus.
    capacity = engine::SaturatingAdd(
        capacity, gm && gm->Configs() ? gm->Configs()->GlassTankBonusCapacity : AquariumConfigsR{}.GlassTankBonusCapacity);
  }
  mainBagData_->SetCapacity(capacity);
}

void FisherManR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "maxObject", maxObject);
  engine::Field(v, "activeCFT", activeCFT);
  engine::Field(v, "collectPosition", collectPosition);
  engine::Field(v, "fishBag", fishBag);
}
