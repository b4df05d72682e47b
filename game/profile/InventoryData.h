#pragma once
// InventoryData: an item whose stock is saved under its ID; TemporaryInventory and
// ListTemporaryInventory are required amounts of such items, checked and paid together.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"
#include "game/profile/QuantityData.h"

class InventoryData : public BaseData {
 public:
  static inline const std::string INVENTORY_QUANTITIES = "INVENTORY_QUANTITIES";
  // The item and whether its stock went up.
  static inline engine::Event<InventoryData*, bool> OnChangeQuantity;

  int defaultQuantity = 0;

  void VisitFields(engine::FieldVisitor& v) override;

  int Quantity() const;
  void AddQuantity(int amount);
  void SetQuantity(int amount);
  // False, with nothing changed, when the stock is below the amount.
  bool TryConsume(int amount);

 protected:
  void WriteQuantity(int amount) const;
  // Called after a consumption took `amount` off the stock.
  virtual void OnComsume(int amount);
};

struct TemporaryInventory : QuantityData<InventoryData> {
  bool HasEnoughQuantity() const { return Data && Data->Quantity() >= Quantity; }
  void AddQuantity() const;
  void SubtractQuantity() const;  // only when there is enough
};

struct ListTemporaryInventory {
  std::vector<TemporaryInventory> Temporaries;

  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "Temporaries", Temporaries); }

  bool HasEnoughQuantities() const;
  void AddQuantity() const;
  void SubtractQuantity() const;
  // The item of the first requirement that lacks stock, or null.
  InventoryData* GetNotEnoughInventory() const;
};
