/*
 * Lets the player unlock a pet by payment or by rewarded ads, then equips it. Both ways meet in
 * Unlock, which saves the unlock and goes on to OnClickUse, where the choice is stored and the
 * popup is hidden. The rows are filled from the profile's catalog in SetUp; Open only redraws
 * their state. In between, the event for a changed pet keeps the in-use mark on the right row.
 */
#include "game/shop/PetShop.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/Constants.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "services/ads/AdManager.h"

ENGINE_COMPONENT(PetItemR);
ENGINE_COMPONENT(ListPetItemR);
ENGINE_COMPONENT(PetGUIR);

namespace {
void SetShown(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// Null when there is no profile or it holds no pet catalog; callers must check.
ListPetDataR* PetCatalog() {
  DataManagerR* profile = DataManagerR::Ins();
  return profile ? profile->AllPetDatas.get() : nullptr;
}
}  // namespace

// --- a row ---

void PetItemR::VisitFields(engine::FieldVisitor& v) {
  BaseDataView<PetDataR*>::VisitFields(v);
  engine::Field(v, "watchText", watchText);
  engine::Field(v, "usingGroup", usingGroup);
  engine::Field(v, "watchButton", watchButton);
  engine::Field(v, "useButton", useButton);
  engine::Field(v, "buyButton", buyButton);
  engine::Field(v, "priceText", priceText);
  engine::Field(v, "priceIcon", priceIcon);
}

void PetItemR::Awake() {
  if (engine::Button* b = watchButton.Get()) subs_ += b->onClick.Listen([this] { OnClickWatch(); });
  if (engine::Button* b = useButton.Get()) subs_ += b->onClick.Listen([this] { OnClickUse(); });
  if (engine::Button* b = buyButton.Get()) subs_ += b->onClick.Listen([this] { OnClickBuy(); });
  // The event carries no ID, so every row redraws on any choice. That is how the mark leaves the
  // former pet as well as reaching the new one.
  subs_ += ListPetDataR::OnChangeUsingPet.Listen([this] { ResetStates(); });
}

// HoldingData has to be set by the base call before ResetStates reads it. A null record leaves the
// old price and buttons on the row.
void PetItemR::SetData(PetDataR* data) {
  BaseDataView<PetDataR*>::SetData(data);
  if (!data) return;
  if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(data->BuyRequirement.Quantity));
  if (engine::UIImage* icon = priceIcon.Get(); icon && data->BuyRequirement.Data) icon->SetSprite(data->BuyRequirement.Data->GetAvatar());
  ResetStates();
}

// With a total of 5, three watches give "3/5" and four give "Free". A pet that needs a single ad
// reads "Free" from the start, since 0 >= 0.
std::string PetItemR::WatchText(int watched, int total) {
  if (watched >= total - 1) return FreeText;
  return std::to_string(watched) + "/" + std::to_string(total);
}

// A locked pet shows the watch and buy buttons together, as either can unlock it; an unlocked one
// shows the use button or the in-use mark. With no catalog no pet counts as in use, so an unlocked
// row offers its use button.
void PetItemR::ResetStates() {
  const PetDataR* data = HoldingData;
  if (!data) return;
  const bool unlocked = data->IsUnlocked();
  const ListPetDataR* catalog = PetCatalog();
  const bool inUse = catalog && catalog->UsingPetID() == data->ID;
  SetShown(useButton.Get(), unlocked && !inUse);
  SetShown(usingGroup.Get(), unlocked && inUse);
  SetShown(watchButton.Get(), !unlocked);
  SetShown(buyButton.Get(), !unlocked);
  if (engine::Text* t = watchText.Get()) t->SetText(WatchText(data->WatchCount(), data->TotalWatchCount));
}

void PetItemR::OnClickWatch() {
  AdManager* ads = AdManager::Ins();
  if (!ads || !HoldingData || HoldingData->IsUnlocked()) return;
  // The ad ends later, when the row may be gone, so the callback holds a Ref and checks it instead
  // of keeping a bare this.
  engine::Ref<PetItemR> self = this;
  ads->ShowRewardedAd(AdPlacement, [self](int) {
    if (PetItemR* row = self.Get()) row->OnWatched();
  });
}

void PetItemR::OnWatched() {
  PetDataR* data = HoldingData;
  // An ad that ends after the pet was bought another way counts for nothing.
  if (!data || data->IsUnlocked()) return;
  // The new count is stored before it is compared, so progress is kept whether or not this was the
  // last ad. With a total of 3, going from 1 to 2 only redraws the row, and going from 2 to 3
  // unlocks the pet.
  const int watched = data->WatchCount() + 1;
  data->SetWatchCount(watched);
  if (watched < data->TotalWatchCount) {
    ResetStates();
    return;
  }
  Unlock();
}

// An unlocked pet is turned away before TrySpend, so a second tap on a stale row costs nothing.
void PetItemR::OnClickBuy() {
  PetDataR* data = HoldingData;
  if (!data || data->IsUnlocked()) return;
  const AquariumManagerR* map = AquariumManagerR::Ins();
  // A null map or a player of another type also gives null here.
  auto* player = dynamic_cast<PlayerR*>(map ? map->Player() : nullptr);
  if (!player) {
    engine::Log::Warning("[PetItemR] no player in the map; '" + data->ID + "' cannot be paid for");
    return;
  }
  if (player->TrySpend(data->BuyRequirement)) Unlock();
}

// The unlocked flag must be set before OnClickUse, which refuses a locked pet. Because of that
// last call, unlocking also replaces the pet in use and closes the popup.
void PetItemR::Unlock() {
  if (!HoldingData) return;
  HoldingData->SetIsUnlocked(true);
  engine::Prefs::RequestFold();  // a purchase is worth more than the seconds a lost log may cost
  OnClickUse();
}

void PetItemR::OnClickUse() {
  const PetDataR* data = HoldingData;
  ListPetDataR* catalog = PetCatalog();
  if (!data || !data->IsUnlocked()) return;
  if (!catalog) {
    engine::Log::Warning("[PetItemR] no pet catalog; '" + data->ID + "' cannot be chosen");
    return;
  }
  // The choice is stored before the popup is hidden, so it holds even when there is no
  // GUIController.
  catalog->SetUsingPetID(data->ID);
  if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->HideGUI(GuiNameR::Pet);
}

// --- the popup ---

void PetGUIR::VisitFields(engine::FieldVisitor& v) {
  BasePopupGUI::VisitFields(v);
  engine::Field(v, "pets", pets);
}

void PetGUIR::SetUp() {
  BasePopupGUI::SetUp();
  ShowPets();
}

void PetGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  BasePopupGUI::Open(initParams);
  // Watches and choices made since it was set up show; the catalog itself never changes.
  if (ListPetItemR* list = pets.Get())
    for (PetItemR* row : list->UsingItems()) row->ResetStates();
}

// Empty references in the catalog get no row. With no catalog at all the list is still displayed,
// with no records.
void PetGUIR::ShowPets() {
  ListPetItemR* list = pets.Get();
  if (!list) {
    engine::Log::Error("[PetGUIR] " + gameObject()->Path() + ": no pets list; the pets are not shown");
    return;
  }
  std::vector<PetDataR*> records;
  if (const ListPetDataR* catalog = PetCatalog())
    for (const auto& p : catalog->Pets)
      if (PetDataR* record = p.Get()) records.push_back(record);
  list->Display(&records);
}
