/*
 * Shows a bonus offer when a player enters a point and gives the bonus when the bubble reports
 * payment. OnPlayerEnter fills the bubble from the virtual IconSprite and Title and stores an
 * action that calls the virtual GetBonus, so each kind of point decides what is shown and given.
 * The base GetBonus only takes the bubble down; derived points call it first and then start their
 * bonus. The vehicle point also swaps its offer by timer, after giving it and when the offered
 * ride becomes the default.
 */
#include "game/bonus/GetBonusPointR.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/bonus/BonusItemManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/ProfileAccess.h"

ENGINE_COMPONENT(GetBonusItemPointR);
ENGINE_COMPONENT(GetOtherBonusPointR);
ENGINE_COMPONENT(GetRandomVehiclePointR);

void GetBonusPointR::VisitFields(engine::FieldVisitor& v) {
  BaseInteractionPointR::VisitFields(v);
  engine::Field(v, "getBonusFollowPoint", getBonusFollowPoint);
  engine::Field(v, "buyRequire", buyRequire);
  engine::Field(v, "closeWhenBonus", closeWhenBonus);
}

void GetBonusPointR::Awake() {
  BaseInteractionPointR::Awake();
  // An anchor set in the fields wins; the search through the children is the fallback.
  if (!getBonusFollowPoint) getBonusFollowPoint = GetComponentInChildren<GetBonusFollowPointR>(true);
}

// A bubble that is shrinking away counts as none, so callers see null as soon as closing begins.
GetBonusFUIR* GetBonusPointR::Bubble() const {
  GetBonusFollowPointR* point = getBonusFollowPoint.Get();
  return point && point->HasFollower() && !point->spawnedFollower->IsClosing() ? point->spawnedFollower.Get() : nullptr;
}

void GetBonusPointR::OnPlayerEnter(PlayerR* player) {
  if (!player) return;
  GetBonusFollowPointR* point = getBonusFollowPoint.Get();
  if (!point) {
    engine::Log::Warning("[GetBonusPointR] " + gameObject()->Path() + ": no getBonusFollowPoint; the offer cannot show");
    return;
  }
  // A player can step back in while the old bubble is still shrinking; it is dropped first so the
  // offer does not land on a closing bubble.
  if (point->HasFollower() && point->spawnedFollower->IsClosing()) point->DestroyFollower();
  GetBonusFUIR* bubble = point->Follower();
  if (!bubble) return;
  bubble->SetBuyRequire(buyRequire)->SetIcon(IconSprite())->SetTitle(Title())->Open();
  // Hidden on the same terms by which TrySpend would refuse: no kind, or a quantity of 0 or less.
  // It is set both ways because a pooled bubble may keep the state of another point.
  if (engine::Button* buy = bubble->BuyButton())
    buy->gameObject()->SetActive(buyRequire.Data && buyRequire.Quantity > 0);
  // Refs and not raw pointers: a rewarded ad can end after the point or the player is gone. A lost
  // point gives nothing, while a lost player is passed on as null, which GetBonus accepts.
  engine::Ref<GetBonusPointR> self = this;
  engine::Ref<PlayerR> who = player;
  bubble->OnGet([self, who] {
    if (GetBonusPointR* p = self.Get()) p->GetBonus(who.Get());
  });
}

void GetBonusPointR::OnPlayerExit(PlayerR* player) {
  if (!player) return;
  RemoveBubble();
}

void GetBonusPointR::RemoveBubble() {
  if (GetBonusFollowPointR* point = getBonusFollowPoint.Get()) point->DestroyFollower();
}

// With closeWhenBonus off the bubble stays up and the offer can be taken again.
void GetBonusPointR::GetBonus(PlayerR*) {
  if (closeWhenBonus) RemoveBubble();
}

// --- GetBonusItemPointR ---

void GetBonusItemPointR::VisitFields(engine::FieldVisitor& v) {
  GetBonusPointR::VisitFields(v);
  engine::Field(v, "bonusData", bonusData);
}

std::shared_ptr<engine::Sprite> GetBonusItemPointR::IconSprite() const {
  return bonusData ? bonusData->GetAvatar() : nullptr;
}
std::string GetBonusItemPointR::Title() const { return bonusData ? bonusData->Name : std::string(); }

void GetBonusItemPointR::Start() {
  GetBonusPointR::Start();
  // An item without a model path is still offered, just with nothing standing on the point.
  if (model_ || !bonusData || bonusData->Model.empty()) return;
  if (engine::GameObject* tmpl = BaseData::LoadTemplate(bonusData->Model)) model_ = world().Instantiate(*tmpl, transform());
}

// The bubble goes first, then the item starts. Bonus() takes no player, so who stood on the point
// makes no difference.
void GetBonusItemPointR::GetBonus(PlayerR* player) {
  GetBonusPointR::GetBonus(player);
  if (BonusItemDataR* item = bonusData.Get()) item->Bonus();
}

// --- GetOtherBonusPointR ---

void GetOtherBonusPointR::VisitFields(engine::FieldVisitor& v) {
  GetBonusPointR::VisitFields(v);
  engine::Field(v, "title", title);
  engine::Field(v, "iconSprite", iconSprite);
}

// --- GetRandomVehiclePointR ---

void GetRandomVehiclePointR::VisitFields(engine::FieldVisitor& v) {
  GetBonusPointR::VisitFields(v);
  engine::Field(v, "modelParent", modelParent);
  engine::Field(v, "caller", caller);
  engine::Field(v, "type", type);
}

void GetRandomVehiclePointR::Awake() {
  GetBonusPointR::Awake();
  // The event is static and outlives the point, and the handler holds a raw this; OnDestroy
  // therefore drops the subscription.
  defaultChange_ = ListVehicleDataR::OnChangeDefaultVehicle.Listen(
      [this](VehicleType t, VehicleDataR* data) { OnChangeDefaultVehicle(t, data); });
}

void GetRandomVehiclePointR::Start() {
  GetBonusPointR::Start();
  caller.ResetNextTime();
  PickNewItem();
}

void GetRandomVehiclePointR::OnPlayerEnter(PlayerR* player) {
  if (bonusData) GetBonusPointR::OnPlayerEnter(player);
}

void GetRandomVehiclePointR::OnDestroy() {
  defaultChange_.Reset();
  GetBonusPointR::OnDestroy();
}

std::shared_ptr<engine::Sprite> GetRandomVehiclePointR::IconSprite() const {
  return bonusData ? bonusData->GetAvatar() : nullptr;
}
std::string GetRandomVehiclePointR::Title() const { return bonusData ? bonusData->Name : std::string(); }

// An empty point tries to pick on every frame, a filled one when the caller fires. While a bubble
// is up the caller is not even asked, so the timer does not swap the ride under a player who is
// deciding. Holding N and pressing V picks at once, bubble or not.
void GetRandomVehiclePointR::Update() {
  using engine::Input;
  const bool standing = Bubble() != nullptr;
  if (!standing && (!bonusData || caller.Call())) PickNewItem();
  if (Input::GetKey("n") && Input::GetKeyDown("v")) PickNewItem();
}

// Gathers the rides that may be shown next and draws one at random. With A, B and C listed, A on
// offer and B the default, only C qualifies. With just A and B listed nothing qualifies, so A
// stays; if A itself then becomes the default, the point is emptied.
void GetRandomVehiclePointR::PickNewItem() {
  BonusItemManagerR* manager = BonusItemManagerR::Ins();
  const BonusItemConfigsR* c = manager ? manager->Configs() : nullptr;
  if (!c) return;
  const auto& list = type == VehicleType::Water ? c->BonusWaterVehicles : c->BonusGroundVehicles;
  const ListVehicleDataR* vehicles = ProfileAccess::VehicleCatalog();
  // Read anew on each pick, so a default changed since the last one is respected. Without a
  // catalog the ID is empty.
  const std::string defaultID = vehicles ? vehicles->GetDefaultVehicleID(type) : std::string();
  std::vector<BonusVehicleDataR*> offers;
  for (const auto& ref : list) {
    BonusVehicleDataR* item = ref.Get();
    if (!item || !item->BonusVehicle || item == bonusData.get()) continue;
    if (item->BonusVehicle->ID == defaultID) continue;
    offers.push_back(item);
  }
  // The one on offer is the only ride left: it stays rather than leave the point empty by turns.
  if (offers.empty() && bonusData && bonusData->BonusVehicle && bonusData->BonusVehicle->ID != defaultID) return;
  // Reached only when the offer really changes, so a ride that stays keeps its model.
  if (currentModel) world().Destroy(currentModel.Get());
  currentModel = nullptr;
  if (offers.empty()) {
    bonusData = nullptr;
    RemoveBubble();
    return;
  }
  bonusData = SharedRecord(offers[static_cast<size_t>(world().random.Range(0, static_cast<int>(offers.size())))]);
  engine::GameObject* tmpl = bonusData->Model.empty() ? nullptr : BaseData::LoadTemplate(bonusData->Model);
  // A missing model costs only the display: bonusData is already set, so the ride can still be
  // offered and given.
  if (!tmpl) {
    engine::Log::Warning("[GetRandomVehiclePointR] " + Describe() + ": ride '" + bonusData->ID + "' has no model at '" +
                         bonusData->Model + "'");
    return;
  }
  currentModel = world().Instantiate(*tmpl, modelParent ? modelParent.Get() : transform());
}

// The order matters: PickNewItem replaces bonusData, so the ride has to be given before the next
// one is drawn.
void GetRandomVehiclePointR::GetBonus(PlayerR* player) {
  if (!bonusData) return;
  GetBonusPointR::GetBonus(player);
  bonusData->Bonus();
  PickNewItem();
}

// Reacts only when the new default is the ride on offer, since lending players what they already
// have is pointless. Other changes wait for the next pick.
void GetRandomVehiclePointR::OnChangeDefaultVehicle(VehicleType t, VehicleDataR* data) {
  if (t == type && bonusData && data && bonusData->BonusVehicle && bonusData->BonusVehicle->ID == data->ID) PickNewItem();
}
