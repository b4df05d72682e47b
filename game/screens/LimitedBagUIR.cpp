/*
 * Adds a "count/capacity" label to the tiles of the base panel. OnInit subscribes, copies the
 * bag's present values and lets Follow fill the tiles; after that an event overwrites its own
 * cached number and redraws the label.
 */
#include "game/screens/LimitedBagUIR.h"

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/profile/BagDataR.h"

ENGINE_COMPONENT(LimitedBagUIR);

void LimitedBagUIR::VisitFields(engine::FieldVisitor& v) {
  MarinerBagUIR::VisitFields(v);
  engine::Field(v, "quantitiesText", quantitiesText);
}

void LimitedBagUIR::OnInit() {
  BagDataR* bag = PlayerBag(false);
  // Without a bag nothing is subscribed and the label shows the cached numbers, "0/0" by default.
  if (!bag) return UpdateQuantitiesDisplay();
  bagSubscriptions_ += bag->OnChangeGetCount.Listen(this, &LimitedBagUIR::OnChangeFishCount);
  bagSubscriptions_ += bag->OnChangeCapacity.Listen(this, &LimitedBagUIR::OnChangeCapacity);
  fishCount = bag->GetCount();
  capacity = bag->Capacity();
  Follow(*bag);
  UpdateQuantitiesDisplay();
}

void LimitedBagUIR::OnChangeFishCount(int count) {
  fishCount = count;
  UpdateQuantitiesDisplay();
}

void LimitedBagUIR::OnChangeCapacity(int value) {
  capacity = value;
  UpdateQuantitiesDisplay();
}

void LimitedBagUIR::UpdateQuantitiesDisplay() {
  if (quantitiesText) quantitiesText->SetText(std::to_string(fishCount) + "/" + std::to_string(capacity));
}
