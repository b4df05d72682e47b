#pragma once
// PetDataR: a pet that follows the player, unlocked by collectibles or by watching ads;
// ListPetDataR is the pet catalog and knows which pet is in use.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/MarinerDataR.h"
#include "game/profile/QuantityData.h"

class PetDataR : public BaseData {
 public:
  static inline const std::string PET_UNLOCKED = "PET_UNLOCKED";
  static inline const std::string PET_WATCH = "PET_WATCH";

  std::string Model;  // template path of the pet's look
  QuantityData<MarinerDataR> BuyRequirement;
  float GroundSpeed = 8;
  float SeaSpeed = 6;
  int TotalWatchCount = 3;
  int Price = 0;

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsUnlocked() const;
  void SetIsUnlocked(bool on) const;
  int WatchCount() const;
  void SetWatchCount(int count) const;
};

class ListPetDataR : public engine::DataAsset {
 public:
  static inline const std::string USING_PET_ID = "USING_PET_ID";
  static inline engine::Event<> OnChangeUsingPet;

  std::vector<engine::AssetRef<PetDataR>> Pets;

  void VisitFields(engine::FieldVisitor& v) override;

  std::string UsingPetID() const;
  void SetUsingPetID(const std::string& id);
  PetDataR* UsingPet() const;  // null: no pet
};
