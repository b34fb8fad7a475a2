/*
 * Registers TowerZone with SaveKey named as its base class.
 */
#include "game/level/state/TowerZone.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TowerZone, SaveKey)

}  // namespace ek
