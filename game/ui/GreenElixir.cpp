/*
 * Gives the InventoryDisplay base the player inventory's ChangeGreenElixir event as the source to
 * show.
 */
#include "game/ui/GreenElixir.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerInventory.h"

namespace ek {

Event<int>& GreenElixir::SourceOf(PlayerInventory& inventory) const { return inventory.ChangeGreenElixir; }

EK_REGISTER_DERIVED(GreenElixir, InventoryDisplay)

}  // namespace ek
