/*
 * Keeps an upgrade's progress in the preference store and moves it up a step at a time. Level,
 * unlock flag and ad count are not fields: each call reads or writes them under a prefix plus the
 * record's ID, which is why the setters can be const. Upgrade() stores the new level before
 * raising OnUpgrade, so listeners already read it.
 */
#include "game/profile/UpgradeDataR.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/profile/SaveStoreExtension.h"

ENGINE_DATA_ASSET(UpgradeDataR);
ENGINE_DATA_ASSET(ListUpgradeDatasR);

void UpgradeDataR::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "NeedTutorial", NeedTutorial);
  engine::Field(v, "OwnerName", OwnerName);
  engine::Field(v, "TimeUpgrade", TimeUpgrade);
  engine::Field(v, "UpgradeLevelDatas", UpgradeLevelDatas);
}

int UpgradeDataR::Level() const { return SaveStore().GetInt(UPGRADE_LEVEL + ID, 0); }
void UpgradeDataR::SetLevel(int level) const { SaveStore().SetInt(UPGRADE_LEVEL + ID, level); }
bool UpgradeDataR::IsUnlocked() const { return SaveStoreExtension::GetBool(IS_UNLOCKED + ID, false); }
void UpgradeDataR::SetIsUnlocked(bool on) const { SaveStoreExtension::SetBool(IS_UNLOCKED + ID, on); }
int UpgradeDataR::WatchCount() const { return SaveStore().GetInt(UPGRADE_WATCH_COUNT + ID, 0); }
void UpgradeDataR::SetWatchCount(int count) const { SaveStore().SetInt(UPGRADE_WATCH_COUNT + ID, count); }

const UpgradeLevel* UpgradeDataR::CurrentUpgradeLevel() const {
  if (UpgradeLevelDatas.empty()) return nullptr;
  const int last = static_cast<int>(UpgradeLevelDatas.size()) - 1;
  // With three entries the index stays within 0 to 2: level 3, the top, still gives entry 2.
  return &UpgradeLevelDatas[static_cast<size_t>(std::clamp(Level(), 0, last))];
}

void UpgradeDataR::Upgrade() {
  if (IsMaxLevel()) return;  // the table has no step above its top
  SetLevel(engine::SaturatingAdd(Level(), 1));
  OnUpgrade.Invoke(this);
}
