#pragma once
// BagCapacityUpgraderR: applies the bag-capacity upgrade's level to a catching character's main
// bag, at start and at every upgrade of that record.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/FisherManR.h"
#include "game/profile/UpgradeDataR.h"

class BagCapacityUpgraderR : public engine::Component {
 public:
  void SetUpgradeLevel(int level);
  // Another record's upgrade is ignored (compared by ID).
  void OnUpgrade(UpgradeDataR* data);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::AssetRef<UpgradeDataR> upgradeData;
  engine::Ref<FisherManR> target;

 protected:
  void Start() override;

 private:
  engine::Subscription upgradeSub_;
};
