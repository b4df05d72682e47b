#pragma once
// LimitedBagUIR: the panel of the player's main bag — its tiles and the total "count/capacity",
// which changes at once while the tiles count up as their icons land.
#include <string>

#include "game/screens/MarinerBagUIR.h"

namespace engine {
class Text;
}

class LimitedBagUIR : public MarinerBagUIR {
 public:
  void OnChangeFishCount(int count);
  void OnChangeCapacity(int value);
  // "{count}/{capacity}"
  void UpdateQuantitiesDisplay();

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> quantitiesText;
  int fishCount = 0;
  int capacity = 0;

 protected:
  void OnInit() override;
};
