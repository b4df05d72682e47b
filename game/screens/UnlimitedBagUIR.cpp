/*
 * Makes the bag panel follow the player's infinity bag when PlayerBag finds one.
 */
#include "game/screens/UnlimitedBagUIR.h"

#include "engine/core/Registry.h"
#include "game/profile/BagDataR.h"

ENGINE_COMPONENT(UnlimitedBagUIR);

void UnlimitedBagUIR::OnInit() {
  if (BagDataR* bag = PlayerBag(true)) Follow(*bag);
}
