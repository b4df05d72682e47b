/*
 * Takes payment for a feature in small steps while the player stands still on the zone.
 * OnPlayerStay drives it: CalculateMoney and CalculateCollection try a step, Input animates what
 * was paid, and CheckBuy calls FirstBuy once neither debt is left. The debts live in the save
 * store under keys built from the zone's UniqueID, and their setters also rewrite the price bubble
 * when there is one. SetUpState subscribes to the feature's unlock, because another path may
 * unlock it while the zone is open.
 */
#include "game/facilities/BaseBuyZoneR.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/animation/TransformerR.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/common/PoolObjects.h"
#include "foundation/gui/BaseGUI.h"
#include "game/flow/GameManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"
#include "game/screens/RequirementFPR.h"

ENGINE_COMPONENT(BaseBuyZoneR);

using KeloExtension::PoolObjects;

void BaseBuyZoneR::VisitFields(engine::FieldVisitor& v) {
  LockedFeatureR::VisitFields(v);
  engine::Field(v, "needUnlockFeature", needUnlockFeature);
  engine::Field(v, "originalPrice", originalPrice);
  engine::Field(v, "collectionRequirement", collectionRequirement);
  engine::Field(v, "addForceWhenUnlock", addForceWhenUnlock);
  engine::Field(v, "bgIcon", bgIcon);
  engine::Field(v, "bgIconSprite", bgIconSprite);
  engine::Field(v, "requirementFP", requirementFP);
  engine::Field(v, "moneyItem", moneyItem);
  engine::Field(v, "moneyInput", moneyInput);
  engine::Field(v, "collectionInput", collectionInput);
  engine::Field(v, "buyAudio", buyAudio);
}

float BaseBuyZoneR::Now() const { return world().time.time; }

// With nothing saved yet the whole price is owed, so a new zone needs no initial write.
int BaseBuyZoneR::MoneyRequiredQuantity() { return SaveStore().GetInt(MoneyKey(), originalPrice); }
void BaseBuyZoneR::SetMoneyRequiredQuantity(int value) {
  SaveStore().SetInt(MoneyKey(), value);
  SetBubbleMoney(value);
}
int BaseBuyZoneR::CollectionRequiredQuantity() {
  return SaveStore().GetInt(CollectionKey(), collectionRequirement.Quantity);
}
void BaseBuyZoneR::SetCollectionRequiredQuantity(int value) {
  SaveStore().SetInt(CollectionKey(), value);
  SetBubbleCollection(value);
}

// The price is tested as well as the saved debt, so a zone whose price is now 0 owes nothing even
// if an older save holds an amount.
bool BaseBuyZoneR::OwesMoney() { return originalPrice > 0 && MoneyRequiredQuantity() > 0; }
bool BaseBuyZoneR::OwesCollection() {
  return CollectionData() && collectionRequirement.Quantity > 0 && CollectionRequiredQuantity() > 0;
}

bool BaseBuyZoneR::IsSelling() const {
  LockedFeatureR* f = Feature();
  return gameObject()->ActiveInHierarchy() && !(f && f->IsUnlocked());
}

void BaseBuyZoneR::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (bgIcon) bgIcon->SetSprite(std::move(icon));
}

void BaseBuyZoneR::SetUpState() {
  LockedFeatureR::SetUpState();
  if (bgIconSprite) SetIcon(bgIconSprite.Shared());
  if (!Feature()) engine::Log::Warning("[BaseBuyZoneR] " + Describe() + ": needUnlockFeature is not set; the zone sells nothing");
  // A feature that is already unlocked ends the set-up here, before the unlock subscription and
  // the bubble refresh.
  if (LockedFeatureR* f = Feature(); f && f->IsUnlocked()) {
    Hide();
    return;
  }
  if (LockedFeatureR* f = Feature()) onFeatureUnlock_ = f->OnUnlock.Listen([this] { OnFeatureUnlocked(); });
  RefreshBubble();
  Show(false);
}

// A chain sets a zone up before it shows it, when it has no bubble yet: it shows its price now.
void BaseBuyZoneR::Show(bool withAnim) {
  LockedFeatureR::Show(withAnim);
  if (IsSelling()) RefreshBubble();
}

// Sold by another path (a condition, a level) while the zone was on show: it has nothing left to sell.
void BaseBuyZoneR::OnFeatureUnlocked() {
  // The zone waits for a single unlock, so the subscription is dropped even during its own
  // purchase. buying_ then leaves the closing to FirstBuy, which shrinks the zone instead of
  // calling Hide.
  onFeatureUnlock_.Reset();
  if (buying_) return;
  RemoveBubble();
  Hide();
}

int BaseBuyZoneR::GetCurrencyStep(int oriPrice, int availableQuantity, int requireQuantity) {
  if (oriPrice <= 0) return 0;
  // The divisor is capped at the price itself, so prices below 10 still give 1. A price of 250
  // gives 25, 7 gives 1, and 99 gives 9 by integer division, so 99 takes eleven steps. The limits
  // come after: a step of 25 with 5 owed and 3 coins ends as 3.
  int step = oriPrice / std::min(oriPrice, 10);
  step = std::min(step, requireQuantity);
  return std::max(0, std::min(step, availableQuantity));
}

bool BaseBuyZoneR::CalculateMoney() {
  if (originalPrice <= 0) return false;
  const int owed = MoneyRequiredQuantity();
  if (owed <= 0) return false;
  const int coins = DataManagerR::Coin();
  const int spend = GetCurrencyStep(originalPrice, coins, owed);
  if (coins <= 0) {
    // Owing 19 of 100 is a share of 0.19 and brings the offer; owing 20 does not, since the test
    // is strict. The warning event below is raised either way while there are no coins.
    if (static_cast<float>(owed) / static_cast<float>(originalPrice) < GetMoreMoneyShare && !isShowGetMore) GetMoreMoney();
    DataManagerR::OnWarningMoneyEvent();
  }
  // Asked also for nothing: a refusal is what raises the profile's own warning.
  const bool spent = DataManagerR::UseCoin(spend);
  if (spend <= 0 || !spent) return false;
  OnFirstSpendMoney();
  // Reached only after UseCoin accepted the amount, so a refusal leaves the debt as it was. The
  // step is capped by what is owed, which keeps the stored value from going below 0.
  SetMoneyRequiredQuantity(owed - spend);
  return true;
}

bool BaseBuyZoneR::CalculateCollection(PlayerR* player) {
  MarinerDataR* kind = CollectionData();
  if (!kind) return false;
  if (collectionRequirement.Quantity <= 0) {
    // Nothing is asked: the creature part is complete (whatever an older save says).
    if (CollectionRequiredQuantity() != 0) SetCollectionRequiredQuantity(0);
    return false;
  }
  const int owed = CollectionRequiredQuantity();
  // A null player counts as carrying nothing, so the step becomes 0 and the method returns before
  // player is dereferenced below.
  const int available = player ? player->GetCollectionQuantity(kind) : 0;
  const int step = GetCurrencyStep(collectionRequirement.Quantity, available, owed);
  if (available <= 0 && owed > 0 && !isShowGetMore) GetMoreMariner();
  if (step <= 0) return false;
  BagDataR* collection = player->InfinityBagData();
  // The creatures must leave the bag before the debt is lowered; a failed pop changes nothing in
  // the save.
  if (!collection || !collection->TryPop(kind, step)) return false;
  SetCollectionRequiredQuantity(owed - step);
  return true;
}

void BaseBuyZoneR::OnPlayerEnter(PlayerR*) {
  if (!IsSelling()) return;
  // A new visit may bring an offer again. Money and creature offers share this flag, so the first
  // one raised holds back the other until the player re-enters.
  isShowGetMore = false;
  timePlayerEnter = Now();
  ScaleBubble(true);
}

void BaseBuyZoneR::OnPlayerExit(PlayerR*) {
  if (IsSelling()) ScaleBubble(false);
}

void BaseBuyZoneR::OnPlayerStay(PlayerR* player) {
  if (!player || !IsSelling() || player->IsMoving()) return;
  // The delay counts from entry, not from the moment the player stops: after entering at 10.0,
  // pulses are ignored until 10.5, and later pauses on the zone pay at once.
  if (Now() - timePlayerEnter < EnterDelay) return;
  if (CalculateMoney()) Input(player, moneyItem.Get(), moneyInput.Get());
  if (CalculateCollection(player)) {
    MarinerDataR* kind = CollectionData();
    engine::GameObject* product = BaseData::LoadTemplate(kind->Product);
    Input(player, product ? product->GetComponent<ProductR>() : nullptr, collectionInput.Get());
  }
  // Runs on pulses that paid nothing too, so a zone that asks for nothing, or whose saved debts
  // are already 0, can still complete.
  CheckBuy(player);
}

void BaseBuyZoneR::Input(PlayerR* player, ProductR* itemTemplate, engine::Transform* inputPoint, Finish finish) {
  OnDropMaterial();
  if (GameManagerR* gm = GameManagerR::Ins()) gm->Vibrate();
  PoolObjects* pool = PoolObjects::Ins();
  if (!itemTemplate || !pool || !player) {
    // finish runs even when nothing can fly, so a caller waiting for the landing is not left
    // hanging.
    if (finish) finish();
    return;
  }
  const engine::Vector3 start = player->transform()->Position() + engine::Vector3(0, 1, 0);
  ProductR* item = pool->Spawn(itemTemplate, start);
  if (!item) {
    if (finish) finish();
    return;
  }
  const engine::Vector3 target = inputPoint ? inputPoint->Position() : transform()->Position();
  // Held as a Ref because the item may be gone before the jump ends; finish still runs in that
  // case.
  engine::Ref<ProductR> ref(item);
  auto landed = [ref, finish] {
    if (ProductR* r = ref.Get()) r->Recyle();
    if (finish) finish();
  };
  if (auto* mover = item->Transformer())
    mover->Jump(target, InputJumpTime, InputJumpForce, landed);
  else
    engine::Tweens::Jump(item->transform(), target, InputJumpForce, 1, InputJumpTime).OnComplete(landed);
}

void BaseBuyZoneR::CheckBuy(PlayerR* player) {
  if (OwesMoney() || OwesCollection()) return;
  if (addForceWhenUnlock && player) player->Up();
  FirstBuy();
}

void BaseBuyZoneR::FirstBuy() {
  LockedFeatureR* f = Feature();
  if (!f || f->IsUnlocked()) return;
  // Bought: the zone's own key says so as well as the feature's.
  SetIsUnlocked(true);
  buying_ = true;
  f->Unlock();
  buying_ = false;
  engine::Prefs::RequestFold();  // a purchase is worth more than the seconds a lost log may cost
  if (buyAudio)
    if (auto* audio = KeloExtension::AudioManager::Ins()) audio->PlaySFX(buyAudio.Shared());
  RemoveBubble();
  engine::GameObject* self = gameObject();
  engine::Tweens::Scale(transform(), 0.0f, ShrinkTime).OnComplete([self] { self->SetActive(false); });
}

void BaseBuyZoneR::GetMoreMoney() {
  // Returning before the flag is set lets a later pulse try the offer again once the open popup
  // has closed.
  if (KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return;
  isShowGetMore = true;
  OnGetMoreMoney(this, MoneyRequiredQuantity());
}

void BaseBuyZoneR::GetMoreMariner() {
  if (KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return;
  isShowGetMore = true;
  // Ten units are offered when no game manager or config supplies a number.
  int units = 10;
  if (GameManagerR* gm = GameManagerR::Ins(); gm && gm->Configs()) units = gm->Configs()->BaseStaticMarinerUnit;
  OnGetMoreMariner(this, CollectionData(), units);
}

// --- the price bubble ---

RequirementUIR* BaseBuyZoneR::Bubble() {
  RequirementFPR* point = requirementFP.Get();
  // Without the map's follower layer there is no bubble to show: the zone still sells.
  if (!point || !gameObject()->ActiveInHierarchy() || !KeloExtension::UI::TransformFollowerManager::Ins()) return nullptr;
  // Must be read before Follower(), which may spawn the bubble; afterwards a new bubble could not
  // be told from an old one.
  const bool fresh = !point->HasFollower();
  RequirementUIR* bubble = point->Follower();
  // A bubble spawned now shows its template's rows: it is filled before anyone sees it.
  if (fresh && bubble && !fillingBubble_) {
    // RefreshBubble comes back into this method through SetBubbleMoney and SetBubbleCollection;
    // the flag keeps those nested calls from starting another fill.
    fillingBubble_ = true;
    RefreshBubble();
    fillingBubble_ = false;
  }
  return bubble;
}

void BaseBuyZoneR::RefreshBubble() {
  // A part that is not asked for passes 0, which hides its row whatever the save holds.
  SetBubbleMoney(originalPrice > 0 ? MoneyRequiredQuantity() : 0);
  SetBubbleCollection(CollectionData() && collectionRequirement.Quantity > 0 ? CollectionRequiredQuantity() : 0);
}

void BaseBuyZoneR::SetBubbleMoney(int owed) {
  RequirementUIR* bubble = Bubble();
  RequirementItemR* row = bubble ? bubble->MoneyRequirement() : nullptr;
  if (!row) return;
  row->SetText(std::to_string(owed));
  row->gameObject()->SetActive(owed > 0);
}

void BaseBuyZoneR::SetBubbleCollection(int owed) {
  RequirementUIR* bubble = Bubble();
  RequirementItemR* row = bubble ? bubble->CollectionRequirement() : nullptr;
  if (!row) return;
  MarinerDataR* kind = CollectionData();
  if (kind) row->SetText(std::to_string(owed))->SetIcon(kind->GetAvatar());
  row->gameObject()->SetActive(kind && owed > 0);
}

void BaseBuyZoneR::ScaleBubble(bool up) {
  RequirementUIR* bubble = Bubble();
  if (!bubble) return;
  if (up) bubble->ScaleUp();
  else bubble->ScaleDown();
}

void BaseBuyZoneR::RemoveBubble() {
  if (RequirementFPR* point = requirementFP.Get()) point->DestroyFollower();
}
