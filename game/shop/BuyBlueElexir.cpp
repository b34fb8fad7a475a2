/*
 * Makes BuyBlueElexir known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyBlueElexir.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyBlueElexir, BuyInventory)

}  // namespace ek
