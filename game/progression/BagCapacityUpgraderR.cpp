/*
 * Copies the stored level of one upgrade record onto a character's bag. Start applies the saved
 * level once and then subscribes; from there an upgrade event with a matching ID applies the new
 * level.
 */
#include "game/progression/BagCapacityUpgraderR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(BagCapacityUpgraderR);

void BagCapacityUpgraderR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "upgradeData", upgradeData);
  engine::Field(v, "target", target);
}

void BagCapacityUpgraderR::Start() {
  UpgradeDataR* data = upgradeData.Get();
  if (!data || !target) {
    engine::Log::Warning("[BagCapacityUpgraderR] " + gameObject()->Path() +
                         (data ? ": no target character" : ": no upgradeData"));
    // Leaving here also skips the subscription, so later upgrades do not reach this component.
    return;
  }
  data->SetIsUnlocked(true);
  SetUpgradeLevel(data->Level());
  upgradeSub_ = UpgradeDataR::OnUpgrade.Listen(this, &BagCapacityUpgraderR::OnUpgrade);
}

void BagCapacityUpgraderR::SetUpgradeLevel(int level) {
  if (FisherManR* t = target.Get()) t->SetBagCapacityLevel(level);
}

void BagCapacityUpgraderR::OnUpgrade(UpgradeDataR* data) {
  if (!data || !upgradeData || data->ID != upgradeData->ID) return;
  SetUpgradeLevel(data->Level());
}
