/*
 * Builds the tabs and rows of the cosmetic screens and takes a record from locked through bought
 * to in use. Datas names the catalogs, Display passes the chosen one's records to the list, and
 * each row draws its record in SetData. The click handlers change only the record and never redraw
 * the row themselves. The redraw is left to the static profile events subscribed to in Awake, so a
 * row also follows changes made elsewhere.
 */
#include "game/shop/ModelShop.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/DataManagerR.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_COMPONENT(ModelItemR);
ENGINE_COMPONENT(ListModelItemR);
ENGINE_COMPONENT(ModelTabR);
ENGINE_COMPONENT(ShopGUIR);
ENGINE_COMPONENT(ModelGUIR);

namespace {
// A layout may leave any of these elements out; a null one is skipped.
void SetShown(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// Switches the whole object that carries the component, so a hidden button takes its children with
// it.
void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// A catalog that failed to load gets no tab rather than an empty one.
std::vector<ListModelDataR*> Present(std::vector<ListModelDataR*> catalogs) {
  // Erasing keeps the order of the rest, and so the order of the tabs.
  std::erase(catalogs, nullptr);
  return catalogs;
}
}  // namespace

// --- a row ---

void ModelItemR::VisitFields(engine::FieldVisitor& v) {
  BaseDataView<ModelDataR*>::VisitFields(v);
  engine::Field(v, "lockGroup", lockGroup);
  engine::Field(v, "usingGroup", usingGroup);
  engine::Field(v, "useButton", useButton);
  engine::Field(v, "buyButton", buyButton);
  engine::Field(v, "priceText", priceText);
  engine::Field(v, "priceIcon", priceIcon);
}

// The three profile events are static, so each row hears about every record and its handlers must
// filter by ID. The lambdas hold a bare this, which is why their subscriptions are kept in the
// row's own subs_.
void ModelItemR::Awake() {
  subs_ += ListModelDataR::OnChangeUsingModel.Listen(
      [this](ListModelDataR* data, const std::string& prevID) { OnChangeUsingModel(data, prevID); });
  subs_ += LockedFeatureData::OnOwned.Listen([this](const std::string& id) { OnRecordChanged(id); });
  subs_ += LockedFeatureData::OnUnlocked.Listen([this](const std::string& id) { OnRecordChanged(id); });
  if (engine::Button* b = useButton.Get()) subs_ += b->onClick.Listen([this] { OnClickUse(); });
  if (engine::Button* b = buyButton.Get()) subs_ += b->onClick.Listen([this] { OnClickBuy(); });
}

// The base call comes first because ResetStates reads HoldingData, not the argument. With a null
// record the price and the buttons stay as they were last drawn.
void ModelItemR::SetData(ModelDataR* data) {
  BaseDataView<ModelDataR*>::SetData(data);
  if (!data) return;
  if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(data->BuyRequirement.Quantity));
  // A requirement with no collectible leaves the icon's current sprite in place.
  if (engine::UIImage* icon = priceIcon.Get(); icon && data->BuyRequirement.Data) icon->SetSprite(data->BuyRequirement.Data->GetAvatar());
  ResetStates();
}

// The four conditions exclude each other, so one element shows at a time. The lock wins over the
// rest: a record that is owned but not unlocked shows only the lock.
void ModelItemR::ResetStates() {
  const ModelDataR* data = HoldingData;
  if (!data) return;
  const bool unlocked = data->IsUnlocked();
  const bool owned = data->IsOwned();
  const bool inUse = data->IsUsing();
  SetShown(lockGroup.Get(), !unlocked);
  SetShown(buyButton.Get(), unlocked && !owned);
  SetShown(useButton.Get(), unlocked && owned && !inUse);
  SetShown(usingGroup.Get(), unlocked && owned && inUse);
}

// Only two rows of the changed catalog need a redraw: the one that lost the mark and the one that
// gained it. Going from "a" to "b", row "a" matches prevID and row "b" reports IsUsing; the others
// return. The catalog test keeps a change of hat from touching the bags.
void ModelItemR::OnChangeUsingModel(ListModelDataR* data, const std::string& prevID) {
  const ModelDataR* record = HoldingData;
  if (!record || !data || !record->Manager || !data->HasSameID(record->Manager.Get())) return;
  if (record->ID == prevID || record->IsUsing()) ResetStates();
}

// Only the record ID is compared, not the catalog. A match from elsewhere does no harm, as the row
// redraws from its own record.
void ModelItemR::OnRecordChanged(const std::string& id) {
  if (HoldingData && HoldingData->ID == id) ResetStates();
}

void ModelItemR::OnClickUse() {
  if (ModelDataR* data = HoldingData; data && data->IsOwned()) data->Use();
}

void ModelItemR::OnClickBuy() {
  ModelDataR* data = HoldingData;
  if (!data || !data->IsUnlocked() || data->IsOwned()) return;  // a row shown stale sells nothing twice
  const AquariumManagerR* map = AquariumManagerR::Ins();
  // With no map the cast gets a null pointer and yields null, so a missing map, a missing player
  // and a player of another type all end in the warning below.
  auto* player = dynamic_cast<PlayerR*>(map ? map->Player() : nullptr);
  if (!player) {
    engine::Log::Warning("[ModelItemR] no player in the map; '" + data->ID + "' cannot be paid for");
    return;
  }
  // Payment is the last step that can fail. Once it succeeds nothing returns before Own, so the
  // price is not taken without the record being given.
  if (!player->TrySpend(data->BuyRequirement)) return;
  data->Own();
  engine::Prefs::RequestFold();  // a purchase is worth more than the seconds a lost log may cost
}

// --- a tab ---

void ModelTabR::VisitFields(engine::FieldVisitor& v) {
  BaseTab<ListModelDataR*>::VisitFields(v);
  engine::Field(v, "tintImage", tintImage);
  engine::Field(v, "selectedColor", selectedColor);
  engine::Field(v, "unselectedColor", unselectedColor);
}

void ModelTabR::SetSelect(bool on) {
  BaseTab<ListModelDataR*>::SetSelect(on);
  if (engine::UIImage* image = tintImage.Get()) image->SetColor(on ? selectedColor : unselectedColor);
}

// --- the screens ---

void ModelListGUIR::VisitFields(engine::FieldVisitor& v) {
  GroupGUI<ListModelDataR*>::VisitFields(v);
  engine::Field(v, "listModel", listModel);
}

// The base call must run first: the loop below works on the tabs it leaves in place.
void ModelListGUIR::SetUp() {
  GroupGUI<ListModelDataR*>::SetUp();
  // Copies of a template kept hidden in the layout come out hidden too.
  for (auto* tab : tabs) tab->gameObject()->SetActive(true);
}

// A null catalog still reaches the list, as an empty set of records. The vector is local, so the
// pointer passed on is good only during the call.
void ModelListGUIR::Display(ListModelDataR* data) {
  ListModelItemR* list = listModel.Get();
  if (!list) {
    engine::Log::Error("[ModelListGUIR] " + gameObject()->Path() + ": no listModel; the catalog is not shown");
    return;
  }
  std::vector<ModelDataR*> records;
  if (data)
    for (const auto& r : data->Datas)
      if (ModelDataR* record = r.Get()) records.push_back(record);
  list->Display(&records);
}

// Reads false until the shop has been opened once, as nothing is saved before that.
bool ShopGUIR::IsShowed() { return SaveStoreExtension::GetBool(IS_SHOWED_KEY, false); }
void ShopGUIR::SetIsShowed(bool on) { SaveStoreExtension::SetBool(IS_SHOWED_KEY, on); }

// Each opening sets the saved flag again; nothing here clears it.
void ShopGUIR::Open(const KeloExtension::GUI::GuiParams* initParams) {
  ModelListGUIR::Open(initParams);
  SetIsShowed(true);
}

// Without a profile there are no catalogs and so no tabs. The pointers are borrowed from the
// profile, and their order here is the order given to the tabs.
std::vector<ListModelDataR*> ShopGUIR::Datas() {
  const DataManagerR* profile = DataManagerR::Ins();
  if (!profile) return {};
  return Present({profile->AllHatDatas.get(), profile->AllBagDatas.get()});
}

std::vector<ListModelDataR*> ModelGUIR::Datas() {
  const DataManagerR* profile = DataManagerR::Ins();
  if (!profile) return {};
  return Present({profile->AllTankModelDatas.get(), profile->AllStatueModelDatas.get()});
}
