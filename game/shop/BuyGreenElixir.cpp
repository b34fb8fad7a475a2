/*
 * Makes BuyGreenElixir known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyGreenElixir.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyGreenElixir, BuyInventory)

}  // namespace ek
