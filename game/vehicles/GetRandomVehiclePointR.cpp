/*
 * Offers one catalog vehicle at a time and lends it in return for a watched ad. PickNewItem
 * chooses the offer, rebuilds the model and refreshes the bubble; the timer, a started loan and a
 * change of default all lead to it. Entering the spot records the player and shows the bubble,
 * whose tap goes through the ad callback to GetBonus. The player's vehicle manager does the
 * mounting, and a delayed call later puts the default back.
 */
#include "game/vehicles/GetRandomVehiclePointR.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerR.h"
#include "game/profile/ProfileAccess.h"
#include "game/screens/ActionBubbleFPR.h"
#include "game/vehicles/PlayerVehicleManagerR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(GetRandomVehiclePointR);

void GetRandomVehiclePointR::VisitFields(engine::FieldVisitor& v) {
  BaseInteractionPointR::VisitFields(v);
  engine::Field(v, "modelParent", modelParent);
  engine::Field(v, "caller", caller);
  engine::Field(v, "type", type);
  engine::Field(v, "bubble", bubble);
  engine::Field(v, "title", title);
  engine::Field(v, "lendTime", lendTime);
}

void GetRandomVehiclePointR::Awake() {
  BaseInteractionPointR::Awake();
  defaultChange_ = ListVehicleDataR::OnChangeDefaultVehicle.Listen(this, &GetRandomVehiclePointR::OnChangeDefaultVehicle);
}

void GetRandomVehiclePointR::Start() {
  BaseInteractionPointR::Start();
  caller.ResetNextTime();
  PickNewItem();
}

void GetRandomVehiclePointR::OnDestroy() {
  defaultChange_.Reset();
  lendEnd_.Kill();
}

void GetRandomVehiclePointR::Update() {
  // The player test comes first, so the timer is not even polled while someone stands here and
  // cannot change the offer under their bubble.
  if (!stayingPlayer_ && caller.Call()) PickNewItem();
  if (engine::Input::GetKey("N") && engine::Input::GetKeyDown("V")) PickNewItem();
}

std::vector<VehicleDataR*> GetRandomVehiclePointR::Candidates() const {
  std::vector<VehicleDataR*> out;
  const ListVehicleDataR* catalog = ProfileAccess::VehicleCatalog();
  if (!catalog) return out;
  const std::string defaultID = catalog->GetDefaultVehicleID(type);
  for (const auto& ref : catalog->Datas) {
    VehicleDataR* v = ref.Get();
    // Skips empty references, other kinds, the default and the current offer. With A as default
    // and B on offer, a catalog of A, B and C leaves only C.
    if (!v || v->vehicleType != type || v->ID == defaultID || v == bonusData) continue;
    out.push_back(v);
  }
  return out;
}

void GetRandomVehiclePointR::PickNewItem() {
  const std::vector<VehicleDataR*> candidates = Candidates();
  if (candidates.empty()) {
    // The one shown may have become the default meanwhile: then nothing is left to offer.
    const ListVehicleDataR* catalog = ProfileAccess::VehicleCatalog();
    // Otherwise an empty list keeps the current offer: with A as default and B the only other ride
    // of this kind, B is simply shown again.
    if (bonusData && catalog && bonusData->ID == catalog->GetDefaultVehicleID(type)) bonusData = nullptr;
  } else {
    // The list is not empty here, and the index stays inside it only as long as Range leaves out
    // its upper bound.
    bonusData = candidates[static_cast<size_t>(world().random.Range(0, static_cast<int>(candidates.size())))];
  }
  ShowModel();
  if (stayingPlayer_) ShowBubble(stayingPlayer_.Get());
}

void GetRandomVehiclePointR::ShowModel() {
  // The old model goes before any early return, so neither an empty offer nor a missing template
  // leaves the previous vehicle standing here.
  if (engine::GameObject* old = currentModel.Get()) world().Destroy(old);
  currentModel = nullptr;
  if (!bonusData) {
    HideBubble();
    return;
  }
  engine::GameObject* tmpl = BaseData::LoadTemplate(bonusData->Model);
  if (!tmpl) {
    engine::Log::Warning("[GetRandomVehiclePointR] " + Describe() + ": vehicle '" + bonusData->ID + "' has no template at '" +
                         bonusData->Model + "'");
    return;
  }
  currentModel = world().Instantiate(*tmpl, modelParent ? modelParent.Get() : transform());
}

std::string GetRandomVehiclePointR::AdPlacement() const {
  std::string p = "bonus_";
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF. The title "Free Ride" gives "bonus_free_ride".
  for (char c : title) p += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return p;
}

void GetRandomVehiclePointR::OnPlayerEnter(PlayerR* player) {
  if (!player) return;  // a bot walked in
  stayingPlayer_ = player;
  ShowBubble(player);
}

void GetRandomVehiclePointR::OnPlayerExit(PlayerR* player) {
  if (player && player != stayingPlayer_.Get()) return;
  stayingPlayer_ = nullptr;
  HideBubble();
}

void GetRandomVehiclePointR::ShowBubble(PlayerR* player) {
  ActionBubbleFPR* point = bubble.Get();
  if (!point || !bonusData || !gameObject()->ActiveInHierarchy()) return;
  ActionBubbleFUIR* b = point->Follower();
  if (!b) return;
  b->SetIcon(bonusData->GetAvatar());
  // The callbacks run later, when this point or the player may be gone, so they hold Refs and
  // check them instead of capturing raw pointers.
  engine::Ref<GetRandomVehiclePointR> self(this);
  engine::Ref<PlayerR> rider(player);
  const std::string placement = AdPlacement();
  b->Show([self, rider, placement] {
    AdManager* ads = AdManager::Ins();
    const bool shown = ads && ads->ShowRewardedAd(placement, [self, rider](int) {
      if (GetRandomVehiclePointR* p = self.Get()) p->GetBonus(rider.Get());
    });
    // No video to show: the bubble stays, so a later tap may find one loaded.
    if (GetRandomVehiclePointR* p = self.Get(); !shown && p && p->stayingPlayer_) p->ShowBubble(p->stayingPlayer_.Get());
  });
}

void GetRandomVehiclePointR::HideBubble() {
  if (ActionBubbleFPR* point = bubble.Get()) point->DestroyFollower();
}

void GetRandomVehiclePointR::GetBonus(PlayerR* player) {
  HideBubble();
  // Kept in a local because PickNewItem below replaces bonusData, while the delayed call must
  // still compare against the vehicle that was lent.
  VehicleDataR* lent = bonusData;
  PlayerVehicleManagerR* manager = player ? player->VehicleManager() : nullptr;
  if (!lent || !manager) return;
  manager->SetVehicle(type, lent);
  // An older timer for the same vehicle would pass the check below and cut the new loan short:
  // lent again after 60 of 90 seconds, it would be taken back 30 seconds later.
  lendEnd_.Kill();
  engine::Ref<PlayerVehicleManagerR> owner(manager);
  const VehicleType kind = type;
  // Back to the default unless something else was put on meanwhile (a reward, another loan).
  lendEnd_ = engine::Tweens::DelayedCall(lendTime, [owner, kind, lent] {
               if (PlayerVehicleManagerR* m = owner.Get(); m && m->GetUsingVehicle(kind) == lent) m->ChangeToDefaultVehicle(kind);
             }, false)
                 .SetLink(this);
  PickNewItem();
}

void GetRandomVehiclePointR::OnChangeDefaultVehicle(VehicleType changed, VehicleDataR* data) {
  // Other default changes need no action, because Candidates reads the default afresh at the next
  // pick.
  if (changed == type && bonusData && data && bonusData->ID == data->ID) PickNewItem();
}
