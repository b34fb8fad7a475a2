/*
 * Points the inherited counter at the inventory's ChangeRedElixir event; InventoryDisplay does the
 * rest.
 */
#include "game/ui/RedElixit.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerInventory.h"

namespace ek {

Event<int>& RedElixit::SourceOf(PlayerInventory& inventory) const { return inventory.ChangeRedElixir; }

EK_REGISTER_DERIVED(RedElixit, InventoryDisplay)

}  // namespace ek
