/*
 * Makes BuyYellowInventory known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyYellowInventory.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyYellowInventory, BuyInventory)

}  // namespace ek
