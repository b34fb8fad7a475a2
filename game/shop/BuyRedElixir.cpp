/*
 * Registers BuyRedElixir as a component derived from BuyInventory and adds no code.
 */
#include "game/shop/BuyRedElixir.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(BuyRedElixir, BuyInventory)

}  // namespace ek
