/*
 * Loads pet records and the pet list from asset fields, and keeps the player's progress with them
 * in the preference store, under a prefix plus the pet's ID. The pet in use is a single stored ID,
 * which UsingPet looks up in the list on each call.
 */
#include "game/profile/PetDataR.h"

#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(PetDataR);
ENGINE_DATA_ASSET(ListPetDataR);

void PetDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "Model", Model);
  engine::Field(v, "BuyRequirement", BuyRequirement);
  engine::Field(v, "GroundSpeed", GroundSpeed);
  engine::Field(v, "SeaSpeed", SeaSpeed);
  engine::Field(v, "TotalWatchCount", TotalWatchCount);
  engine::Field(v, "Price", Price);
}

bool PetDataR::IsUnlocked() const { return SaveStoreExtension::GetBool(PET_UNLOCKED + ID, false); }
void PetDataR::SetIsUnlocked(bool on) const { SaveStoreExtension::SetBool(PET_UNLOCKED + ID, on); }
int PetDataR::WatchCount() const { return SaveStore().GetInt(PET_WATCH + ID, 0); }
void PetDataR::SetWatchCount(int count) const { SaveStore().SetInt(PET_WATCH + ID, count); }

void ListPetDataR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "Pets", Pets); }

std::string ListPetDataR::UsingPetID() const { return SaveStore().GetString(USING_PET_ID, ""); }

void ListPetDataR::SetUsingPetID(const std::string& id) {
  SaveStore().SetString(USING_PET_ID, id);
  // Raised after the store is written, so a listener that calls UsingPet gets the new choice; it
  // fires even when the ID is unchanged.
  OnChangeUsingPet.Invoke();
}

PetDataR* ListPetDataR::UsingPet() const {
  const std::string id = UsingPetID();
  for (const auto& p : Pets)
    if (p && p->ID == id) return p.Get();
  return nullptr;
}
