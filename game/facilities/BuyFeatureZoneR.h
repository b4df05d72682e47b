#pragma once
// BuyFeatureZoneR: the buy zone placed in scenes.
#include "game/facilities/BaseBuyZoneR.h"

class BuyFeatureZoneR : public BaseBuyZoneR {
 protected:
  void OnFirstSpendMoney() override {}
};
