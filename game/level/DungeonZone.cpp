/*
 * Registers DungeonZone as derived from SaveKey, adding no fields or operations.
 */
#include "game/level/DungeonZone.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(DungeonZone, SaveKey)

}  // namespace ek
