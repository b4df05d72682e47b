/*
 * Tracks which model is in use, one choice for each Manager list. Owning a model also selects it;
 * the list saves the choice as an ID and UsingModel turns that back into a record. Choosing one
 * model therefore replaces the list's previous one.
 */
#include "game/profile/ModelDataR.h"

#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(ModelDataR);
ENGINE_DATA_ASSET(TankModelDataR);
ENGINE_DATA_ASSET(ListModelDataR);

void ModelDataR::VisitFields(engine::FieldVisitor& v) {
  LockedFeatureData::VisitFields(v);
  engine::Field(v, "Model", Model);
  engine::Field(v, "Manager", Manager);
  engine::Field(v, "eventName", eventName);
  engine::Field(v, "BuyRequirement", BuyRequirement);
}

bool ModelDataR::IsUsing() const { return Manager && Manager->UsingModelID() == ID; }

void ModelDataR::Use() {
  if (!Manager) {
    engine::Log::Warning("[ModelDataR] " + ID + " has no Manager list; it cannot be put in use");
    return;
  }
  Manager->SetUsingModelID(ID);
}

void ModelDataR::OwnFeature() {
  LockedFeatureData::OwnFeature();
  // Comes after the base step, so OnOwned is raised before the model is put in use.
  Use();
}

void TankModelDataR::VisitFields(engine::FieldVisitor& v) {
  ModelDataR::VisitFields(v);
  engine::Field(v, "Capacity", Capacity);
}

void TankModelDataR::OwnFeature() {
  // Owning a tank again changes nothing: no events, no new selection and no capacity reset, unlike
  // a plain model, which is selected again.
  if (IsOwned()) return;
  LockedFeatureData::OwnFeature();
  Use();
  ProfileAccess::SetTankCapacity(Capacity);
}

void ListModelDataR::VisitFields(engine::FieldVisitor& v) {
  ListBaseData<ModelDataR>::VisitFields(v);
  engine::Field(v, "defaultModel", defaultModel);
}

std::string ListModelDataR::UsingModelID() const {
  return SaveStore().GetString(UsingKey(), defaultModel ? defaultModel->ID : std::string());
}

void ListModelDataR::SetUsingModelID(const std::string& id) {
  // Read before the write, because listeners are given the ID being replaced.
  const std::string previous = UsingModelID();
  SaveStore().SetString(UsingKey(), id);
  OnChangeUsingModel.Invoke(this, previous);
}

ModelDataR* ListModelDataR::UsingModel() const {
  // A saved ID that the list no longer holds falls back to the default model, which may itself be
  // null.
  if (ModelDataR* m = GetData(UsingModelID())) return m;
  return defaultModel.Get();
}
