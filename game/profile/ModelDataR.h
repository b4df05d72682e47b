#pragma once
// Cosmetic models — tank models, statues, bags and hats: ModelDataR is a lockable record bought
// with collectibles, one of which is in use per catalog (ListModelDataR); a TankModelDataR also
// sets how many creatures every tank holds.
#include <string>

#include "engine/core/Event.h"
#include "game/profile/LockedFeatureData.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/ProfileAccess.h"
#include "game/profile/QuantityData.h"

class ListModelDataR;

class ModelDataR : public LockedFeatureData {
 public:
  std::string Model;  // template path of the model
  engine::AssetRef<ListModelDataR> Manager;
  std::string eventName;
  QuantityData<MarinerDataR> BuyRequirement;

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsUsing() const;
  void Use();

 protected:
  void OwnFeature() override;  // owned, then in use
};

class TankModelDataR : public ModelDataR {
 public:
  int Capacity = ProfileAccess::DefaultTankCapacity;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Nothing when already owned; otherwise owned, in use, and the tanks take its capacity.
  void OwnFeature() override;
};

class ListModelDataR : public ListBaseData<ModelDataR> {
 public:
  static inline const std::string USING_TANK_MODEL_ID = "USING_TANK_MODEL_ID";  // for all four lists
  // The list whose model in use changed, and the ID in use before.
  static inline engine::Event<ListModelDataR*, const std::string&> OnChangeUsingModel;

  engine::AssetRef<ModelDataR> defaultModel;

  void VisitFields(engine::FieldVisitor& v) override;

  std::string UsingKey() const { return USING_TANK_MODEL_ID + ID; }
  std::string UsingModelID() const;
  void SetUsingModelID(const std::string& id);
  // The record in use; the default model when the stored ID is no longer in the list.
  ModelDataR* UsingModel() const;
};
