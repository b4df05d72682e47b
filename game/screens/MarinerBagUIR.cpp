/*
 * Maps creature IDs to tiles and passes the bag's events on to them. Awake registers the prepared
 * tiles; Follow subscribes and then replays the entries the bag already has. Both event handlers
 * go through UpdateData, which finds the tile or makes one, so Awake must run before Follow or a
 * prepared kind would get a second tile. Plain changes set the number at once, while arrivals
 * start an icon flight.
 */
#include "game/screens/MarinerBagUIR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AquariumManagerR.h"
#include "game/player/PlayerR.h"
#include "game/profile/BagDataR.h"
#include "game/screens/MarinerBagItemR.h"

ENGINE_COMPONENT(MarinerBagUIR);

void MarinerBagUIR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "bagItemTemplate", bagItemTemplate);
  engine::Field(v, "bagItemParent", bagItemParent);
  engine::Field(v, "getItemRect", getItemRect);
  engine::Field(v, "availableItems", availableItems);
  engine::Field(v, "maxWidth", maxWidth);
}

void MarinerBagUIR::FitWidth() {
  // A maxWidth of 0 or less turns the fitting off.
  if (maxWidth <= 0) return;
  engine::RectTransform* r = GetComponent<engine::RectTransform>();
  if (!r) return;
  const float width = r->Size().x * baseScale_;
  // Worked out from the base scale, not the current one, so repeated calls do not shrink the panel
  // further. With base scale 1, a width of 800 and a maximum of 600 the result is 0.75; a panel
  // that fits returns to its base scale.
  const float scale = baseScale_ * (width > maxWidth ? maxWidth / width : 1.0f);
  if (transform()->LocalScale().x != scale) transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
}

void MarinerBagUIR::Awake() {
  // Must be read before FitWidth first changes the scale.
  baseScale_ = transform()->LocalScale().x;
  for (const engine::Ref<MarinerBagItemR>& item : availableItems) {
    if (!item) continue;
    MarinerDataR* kind = item->Data();
    if (!kind) {
      engine::Log::Warning("[MarinerBagUIR] " + gameObject()->Path() + ": prepared tile " + item->gameObject()->Path() +
                           " has no data; left out");
      continue;
    }
    // When two prepared tiles share an ID, the later one takes the entry.
    catchedFishItems[kind->ID] = item;
    item->SetData(kind);  // shows its picture
    if (!item->parentRect) item->SetParentRect(getItemRect.Get());
    item->SetQuantity(0);
    // A kind the bag lacks shows only where its tile is marked to stay.
    if (!item->alwayDisplay) item->gameObject()->SetActive(false);
  }
}

MarinerBagItemR* MarinerBagUIR::Item(const std::string& id) const {
  auto it = catchedFishItems.find(id);
  // Null for an unknown ID and also for a tile that has been destroyed; UpdateData then makes a
  // new tile and overwrites the entry.
  return it == catchedFishItems.end() ? nullptr : it->second.Get();
}

MarinerBagItemR* MarinerBagUIR::UpdateData(const MarinerBagData& entry) {
  if (!entry.Data) {
    engine::Log::Warning("[MarinerBagUIR] " + gameObject()->Path() + ": a bag entry without a kind ('" + entry.DataID + "')");
    return nullptr;
  }
  const std::string& id = entry.Data->ID;
  if (MarinerBagItemR* item = Item(id)) return item;
  if (!bagItemTemplate) {
    engine::Log::Error("[MarinerBagUIR] " + gameObject()->Path() + ": no bagItemTemplate; '" + id + "' gets no tile");
    return nullptr;
  }
  engine::Transform* parent = bagItemParent ? bagItemParent.Get() : transform();
  MarinerBagItemR* item = world().Instantiate(*bagItemTemplate, parent);
  if (!item) return nullptr;
  item->gameObject()->SetActive(true);
  item->transform()->SetAsLastSibling();
  item->transform()->SetLocalScale(engine::Vector3(1.0f));
  catchedFishItems[id] = item;
  item->SetData(entry.Data.Get());
  // A new tile starts with the full quantity, which suits a plain change; OnGetFish sets it back
  // to 0 for an arrival.
  item->SetQuantity(entry.Quantity);
  item->SetParentRect(getItemRect.Get());
  return item;
}

void MarinerBagUIR::OnChangeBagValue(MarinerBagData* entry) {
  if (!entry) return;
  if (MarinerBagItemR* item = UpdateData(*entry)) item->OnUpdateValue(*entry);
}

void MarinerBagUIR::OnGetFish(MarinerBagData* entry, engine::Transform* getPoint) {
  if (!entry || !entry->Data) return;
  // Asked before UpdateData, which registers the new tile. For a first arrival of 3 the tile is
  // reset to 0, so GetFish sends 3 on the icon and shows 0 until it lands. Without the reset the
  // amount would be 1 and the tile would show 2 too early.
  const bool firstSeen = !Item(entry->Data->ID);
  MarinerBagItemR* item = UpdateData(*entry);
  if (!item) return;
  // A tile made for this arrival has shown nothing yet: the whole quantity is on its way in.
  if (firstSeen) item->SetQuantity(0);
  item->GetFish(*entry, getPoint);
}

void MarinerBagUIR::Follow(BagDataR& bag) {
  bagSubscriptions_ += bag.OnUpdateValue.Listen(this, &MarinerBagUIR::OnChangeBagValue);
  bagSubscriptions_ += bag.OnCollect.Listen(this, &MarinerBagUIR::OnGetFish);
  // What the bag already holds is set directly, with no icons flying.
  for (MarinerBagData* entry : bag.ValueList()) OnChangeBagValue(entry);
}

BagDataR* MarinerBagUIR::PlayerBag(bool infinity) const {
  AquariumManagerR* map = AquariumManagerR::Ins();
  FisherManR* fisher = map ? map->Player() : nullptr;
  BagDataR* bag = nullptr;
  if (fisher) {
    // The main bag comes from any FisherManR, the infinity bag only from a PlayerR; another type
    // leaves the result null, which callers must check.
    if (!infinity) bag = fisher->MainBagData();
    else if (auto* player = dynamic_cast<PlayerR*>(fisher)) bag = player->InfinityBagData();
  }
  if (!bag)
    engine::Log::Warning("[MarinerBagUIR] " + gameObject()->Path() + ": no player " + (infinity ? "infinity" : "main") +
                         " bag in the map; the panel stays empty");
  return bag;
}
