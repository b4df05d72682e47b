#pragma once
// FisherManR: a catching character (the player, the boat's driver): what the map manager centres
// creature activity on.
#include "engine/core/Component.h"

class MarinerDataR;

class FisherManR : public engine::Component {
 public:
  // Adds collectibles (pearls, pipe pieces...) to what the character carries.
  virtual void Collect(MarinerDataR* data, int quantity) {
    (void)data;
    (void)quantity;
  }
};
