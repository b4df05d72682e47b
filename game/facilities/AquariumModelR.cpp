/*
 * Keeps an instance of the chosen tank model in the scene. The first build comes from Init, run by
 * Start when autoInit is set; later ones follow the change event that Awake listens to. Both paths
 * end in RespawnModel.
 */
#include "game/facilities/AquariumModelR.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(AquariumModelR);

void AquariumModelR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "modelData", modelData);
  engine::Field(v, "modelParent", modelParent);
  engine::Field(v, "autoInit", autoInit);
}

void AquariumModelR::Awake() {
  onChangeModel_ = ListModelDataR::OnChangeUsingModel.Listen(
      [this](ListModelDataR* data, const std::string& prevID) { OnChangeUsingModel(data, prevID); });
}

void AquariumModelR::Start() {
  if (autoInit) Init();
}

void AquariumModelR::Init() { RespawnModel(modelData.Get()); }

void AquariumModelR::RespawnModel(ListModelDataR* data) {
  ModelDataR* model = data ? data->UsingModel() : nullptr;
  if (!model) return;
  engine::GameObject* tmpl = BaseData::LoadTemplate(model->Model);
  if (!tmpl) {
    engine::Log::Warning("[AquariumModelR] " + gameObject()->Path() + ": model '" + model->ID + "' has no template at '" +
                         model->Model + "'; the old model stays");
    return;
  }
  // Built and announced before the old one is destroyed, so an OnRespawn listener still gets the
  // old model from CurrentModel().
  engine::GameObject* instance = world().Instantiate(*tmpl, modelParent ? modelParent.Get() : transform());
  OnRespawn(instance);
  if (engine::GameObject* old = currentModel.Get()) world().Destroy(old);
  currentModel = instance;
}

void AquariumModelR::OnChangeUsingModel(ListModelDataR* data, const std::string&) {
  // The event is static and fires for other lists too; the ID check keeps this tank from
  // rebuilding on their changes.
  if (data && modelData && data->HasSameID(modelData.Get())) RespawnModel(modelData.Get());
}
