/*
 * Makes BuyArrow known to the registry as a kind of BuyInventory.
 */
#include "game/shop/BuyArrow.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyArrow, BuyInventory)

}  // namespace ek
