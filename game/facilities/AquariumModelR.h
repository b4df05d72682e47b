#pragma once
// AquariumModelR: builds the tank model the player has chosen and swaps it when the choice changes.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/profile/ModelDataR.h"

class AquariumModelR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Builds the chosen model now (what autoInit does before the first frame).
  void Init();
  // An instance of the model in use under modelParent; OnRespawn runs with it before the old
  // model goes. Nothing changes when no model is chosen or its template is missing.
  void RespawnModel(ListModelDataR* data);
  void OnChangeUsingModel(ListModelDataR* data, const std::string& prevID);
  engine::GameObject* CurrentModel() const { return currentModel.Get(); }

  engine::AssetRef<ListModelDataR> modelData;
  engine::Ref<engine::Transform> modelParent;
  bool autoInit = false;

  engine::Event<engine::GameObject*> OnRespawn;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::GameObject> currentModel;
  engine::Subscription onChangeModel_;
};
