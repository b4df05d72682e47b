#pragma once
// UnlimitedBagUIR: the panel of the player's infinity bag of collectibles (pearls, pipe pieces,
// sea-floor creatures): one tile per kind, no total.
#include "game/screens/MarinerBagUIR.h"

class UnlimitedBagUIR : public MarinerBagUIR {
 protected:
  void OnInit() override;
};
