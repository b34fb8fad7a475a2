/*
 * Gives the InventoryDisplay base the player inventory's ChangeArrowValue event as the source to
 * show.
 */
#include "game/ui/ArrowCount.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerInventory.h"

namespace ek {

Event<int>& ArrowCount::SourceOf(PlayerInventory& inventory) const { return inventory.ChangeArrowValue; }

EK_REGISTER_DERIVED(ArrowCount, InventoryDisplay)

}  // namespace ek
