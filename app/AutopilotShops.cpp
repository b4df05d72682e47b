// The autopilot in the shops: it opens them from the play screen's SHOP button, buys what its
// collection pays for, earns a pet by its ads while none follows, and closes them again; all
// through taps, as a player would.
#include <algorithm>
#include <string>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/screens/PlayGUIR.h"
#include "game/shop/ModelShop.h"
#include "game/shop/PetShop.h"
#include "game/shop/ShopLinkR.h"
#include "services/ads/AdManager.h"

namespace app {

namespace {

const engine::LogChannel kLog("[Autopilot]");

// A screen read this long after it opened: its opening animation has settled.
constexpr float kShopSettle = 0.8f;
constexpr float kShopTapEvery = 0.6f;

template <class T>
T* OpenScreen(engine::World& w) {
  for (T* s : w.FindObjectsOfType<T>())
    if (s->IsCountedOpen()) return s;
  return nullptr;
}

bool Shown(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }

// The collection holds the price of that requirement.
bool CanPay(const QuantityData<MarinerDataR>& price) {
  const AquariumManagerR* map = AquariumManagerR::Ins();
  auto* player = dynamic_cast<PlayerR*>(map ? map->Player() : nullptr);
  return player && price.Data && player->GetCollectionQuantity(price.Data.Get()) >= price.Quantity;
}

bool IsCosmetic(const std::string& id) {
  const DataManagerR* p = DataManagerR::Ins();
  if (!p) return false;
  for (const ListModelDataR* list : {p->AllHatDatas.get(), p->AllBagDatas.get(), p->AllTankModelDatas.get(), p->AllStatueModelDatas.get()})
    if (list && list->GetData(id)) return true;
  return false;
}

}  // namespace

void Autopilot::WatchShopPurchases() {
  ownedSub_ = LockedFeatureData::OnOwned.Listen([this](const std::string& id) {
    if (IsCosmetic(id)) ++shopPurchases_;
  });
  petSub_ = ListPetDataR::OnChangeUsingPet.Listen([this] { ++shopPurchases_; });
}

bool Autopilot::PickShopButton() {
  if (world_.time.time < shopRestUntil_ || KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return false;
  PlayGUIR* hud = PlayGUIR::Ins();
  engine::Button* shop = hud ? hud->shopButton.Get() : nullptr;
  if (!Shown(shop) || world_.time.unscaledTime < nextTap_) return false;
  Target t;
  t.position = player_ ? player_->transform()->Position() : engine::Vector3(0.0f);
  t.standStill = true;
  t.id = shop;
  SetGoal(Goal::Shop, t);
  shopScreensSeen_.clear();
  shopTabsSeen_.clear();
  nextTap_ = world_.time.unscaledTime + kShopTapEvery;
  TapButton(shop);
  return true;
}

bool Autopilot::PickShopScreens() {
  ModelListGUIR* models = OpenScreen<ShopGUIR>(world_);
  if (!models) models = OpenScreen<ModelGUIR>(world_);
  PetGUIR* pets = models ? nullptr : OpenScreen<PetGUIR>(world_);
  KeloExtension::GUI::BasePopupGUI* screen = models ? static_cast<KeloExtension::GUI::BasePopupGUI*>(models) : pets;
  if (!screen) {
    shopScreenOpen_ = nullptr;
    return false;
  }
  if (Covered(*screen)) return false;  // what lies on top of it is answered first
  goal_ = Goal::Shop;
  if (std::exchange(shopScreenOpen_, screen) != screen) {
    nextTap_ = world_.time.unscaledTime + kShopSettle;
    shopScreensSeen_.push_back(screen->gameObject()->name());
  }
  if (world_.time.unscaledTime < nextTap_) return true;
  auto tap = [this](const engine::Button* b) {
    if (!TapButton(b)) return false;
    nextTap_ = world_.time.unscaledTime + kShopTapEvery;
    return true;
  };
  // Another popup came up over the shop (a level-up): it is answered first, as a player would.
  auto* gui = KeloExtension::GUI::GUIController::Ins();
  if (KeloExtension::GUI::BasePopupGUI* top = gui ? gui->TopPopup() : nullptr; top && top != screen) {
    for (const auto& b : top->closeButtons)
      if (tap(b.Get())) return true;
    return false;
  }
  if (models) {
    if (ListModelItemR* list = models->listModel.Get())
      for (ModelItemR* row : list->UsingItems())
        if (Shown(row) && row->HoldingData && Shown(row->buyButton.Get()) && CanPay(row->HoldingData->BuyRequirement) &&
            tap(row->buyButton.Get()))
          return true;
    shopTabsSeen_.push_back(models->selectedTab.Get());
    for (auto* t : models->tabs)
      if (std::find(shopTabsSeen_.begin(), shopTabsSeen_.end(), t) == shopTabsSeen_.end() && tap(t->GetComponent<engine::Button>()))
        return true;
  } else if (ListPetItemR* list = pets->pets.Get()) {
    const ListPetDataR* catalog = DataManagerR::Ins() ? DataManagerR::Ins()->AllPetDatas.get() : nullptr;
    const bool noPet = catalog && catalog->UsingPet() == nullptr;
    PetItemR* fewestAds = nullptr;
    for (PetItemR* row : list->UsingItems()) {
      if (!Shown(row) || !row->HoldingData || !Shown(row->buyButton.Get())) continue;
      if (CanPay(row->HoldingData->BuyRequirement) && tap(row->buyButton.Get())) return true;
      const auto left = [](const PetItemR* r) { return r->HoldingData->TotalWatchCount - r->HoldingData->WatchCount(); };
      if (!fewestAds || left(row) < left(fewestAds)) fewestAds = row;
    }
    // No pet follows yet: the one with the fewest ads left is earned by watching them.
    AdManager* ads = AdManager::Ins();
    if (noPet && fewestAds && ads && ads->IsLoadedRV() && tap(fewestAds->watchButton.Get())) return true;
  }
  // Nothing more here: on to a shop screen not seen in this visit, else close and rest.
  for (ShopLinkR* link : world_.FindObjectsOfType<ShopLinkR>()) {
    if (link->closeScreen.Get() != screen) continue;
    if (std::find(shopScreensSeen_.begin(), shopScreensSeen_.end(), link->guiName) != shopScreensSeen_.end()) continue;
    if (tap(link->GetComponent<engine::Button>())) return true;
  }
  for (const auto& b : screen->closeButtons)
    if (tap(b.Get())) {
      shopRestUntil_ = world_.time.time + kShopRest;
      kLog.Info("leaves the shops; " + std::to_string(shopPurchases_) + " bought so far");
      return true;
    }
  return true;
}

}  // namespace app
