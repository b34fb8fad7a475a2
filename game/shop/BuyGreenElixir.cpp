/*
 * Makes BuyGreenElixir known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyGreenElixir.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyGreenElixir, BuyInventory)

}  // namespace ek
