/*
 * Registers DungeonZone as a class derived from SaveKey, nothing more.
 */
#include "game/level/state/DungeonZone.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(DungeonZone, SaveKey)

}  // namespace ek
