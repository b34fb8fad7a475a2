/*
 * Registers BuyYellowInventory as a component derived from BuyInventory and adds no code.
 */
#include "game/shop/BuyYellowInventory.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyYellowInventory, BuyInventory)

}  // namespace ek
