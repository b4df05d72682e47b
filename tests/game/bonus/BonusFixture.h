/*
 * Builds speed items for the bonus tests and reads back what a running bonus saves. Items are
 * handed out as raw pointers while the fixture keeps the owning ones, and the saved time and ID
 * are looked up by item type, so two items of one type share one record.
 */
#pragma once
// Bonus items over a miniature map: the player with its mover, and records owned by the fixture.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/bonus/BonusCountdowns.h"
#include "game/bonus/BonusItemDataR.h"
#include "tests/game/facilities/FacilityFixture.h"

class BonusFixture : public FacilityFixture {
 protected:
  BonusFixture() { world.Emplace<engine::Resources>(world, AQUARIUM_ASSET_DIR); }

  // The pointer stays good as long as the fixture lives, since items_ holds the owner. TimeBonus
  // is 120 s unless a test changes it.
  BonusMoveSpeedDataR* Speed(const std::string& id, float value, const std::string& type = "move_speed") {
    auto item = std::make_shared<BonusMoveSpeedDataR>();
    item->ID = id;
    item->Name = id;
    item->TypeID = type;
    item->TimeBonus = 120;
    item->bonusValue = value;
    items_.push_back(item);
    return item.get();
  }
  template <class T>
  static engine::AssetRef<T> RefOf(T* record) {
    return engine::AssetRef<T>(SharedRecord(record));
  }
  // The default of -1 tells a key never written from a countdown saved at zero.
  float SavedTime(const std::string& type) { return prefs->GetFloat("Bonus_Item_" + type + "_TimeRemain", -1); }
  std::string SavedID(const std::string& type) { return prefs->GetString("Bonus_Item_" + type + "_ActivingID", ""); }

 private:
  std::vector<std::shared_ptr<BonusItemDataR>> items_;
};
