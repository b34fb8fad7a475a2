/*
 * Makes BuyRedElixir known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyRedElixir.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyRedElixir, BuyInventory)

}  // namespace ek
