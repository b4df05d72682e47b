/*
 * Reads and writes item stock straight through the save store, so the item objects hold no stock
 * of their own. A change is written first and announced through OnChangeQuantity afterwards, which
 * lets listeners read the new stock. Temporary amounts pass the work on to their item.
 */
#include "game/profile/InventoryData.h"

#include "engine/core/Saturating.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(InventoryData);

void InventoryData::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "defaultQuantity", defaultQuantity);
}

int InventoryData::Quantity() const { return SaveStore().GetInt(INVENTORY_QUANTITIES + ID, defaultQuantity); }

void InventoryData::WriteQuantity(int amount) const { SaveStore().SetInt(INVENTORY_QUANTITIES + ID, amount); }

void InventoryData::AddQuantity(int amount) {
  WriteQuantity(engine::SaturatingAdd(Quantity(), amount));
  OnChangeQuantity.Invoke(this, true);
}

void InventoryData::SetQuantity(int amount) {
  WriteQuantity(amount);
  OnChangeQuantity.Invoke(this, true);
}

bool InventoryData::TryConsume(int amount) {
  const int stock = Quantity();
  if (stock < amount) return false;
  WriteQuantity(engine::SaturatingSub(stock, amount));
  // Runs after the write and before the event: LimitedInventory's override needs the reduced
  // stock, and listeners then see any restarted period.
  OnComsume(amount);
  OnChangeQuantity.Invoke(this, false);
  return true;
}

void InventoryData::OnComsume(int) {}

void TemporaryInventory::AddQuantity() const {
  if (Data) Data->AddQuantity(Quantity);
}

void TemporaryInventory::SubtractQuantity() const {
  if (HasEnoughQuantity()) Data->TryConsume(Quantity);
}

bool ListTemporaryInventory::HasEnoughQuantities() const {
  for (const TemporaryInventory& t : Temporaries)
    if (!t.HasEnoughQuantity()) return false;
  return true;
}

void ListTemporaryInventory::AddQuantity() const {
  for (const TemporaryInventory& t : Temporaries) t.AddQuantity();
}

// Not all or nothing: a line that is short is skipped while the others are paid, so ask
// HasEnoughQuantities first.
void ListTemporaryInventory::SubtractQuantity() const {
  for (const TemporaryInventory& t : Temporaries) t.SubtractQuantity();
}

InventoryData* ListTemporaryInventory::GetNotEnoughInventory() const {
  // A line without an item also counts as short, so a null result does not prove that the whole
  // list is covered.
  for (const TemporaryInventory& t : Temporaries)
    if (!t.HasEnoughQuantity()) return t.Data.Get();
  return nullptr;
}
