#pragma once
// LockedFeatureData: a catalog record that is first locked, then unlocked, then owned, and whose
// owning unlocks and owns further records. Its state lives in the save store under its ID.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/profile/BaseData.h"

class LockedFeatureData : public BaseData {
 public:
  static inline const std::string FEATURE_UNLOCKED = "FEATURE_UNLOCKED_";
  static inline const std::string FEATURE_OWNED = "FEATURE_OWNED_";
  static inline engine::Event<const std::string&> OnUnlocked;
  static inline engine::Event<const std::string&> OnOwned;

  bool defaultUnlocked = false;
  bool defaultOwned = false;
  std::vector<engine::AssetRef<LockedFeatureData>> FeaturesToUnlock;
  std::vector<engine::AssetRef<LockedFeatureData>> FeaturesToOwn;

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsUnlocked() const;
  void SetIsUnlocked(bool on) const;
  bool IsOwned() const;
  void SetIsOwned(bool on) const;

  // Marks it unlocked and says so, even when it already was.
  void Unlock();
  // Unlocks it if needed, unlocks and owns what it lists, then marks it owned. A record met again
  // while its own Own() is still running is skipped, so a circle in the content ends.
  void Own();
  void UnlockNextFeatures();
  bool IsBeingOwned() const { return owning_; }

 protected:
  // What owning does for this kind of record; Own() guards it against re-entry.
  virtual void OwnFeature();

 private:
  bool owning_ = false;
};
