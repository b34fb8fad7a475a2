/*
 * Registration only: makes Sword known to the registry as a SaveKey.
 */
#include "game/level/Sword.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Sword, SaveKey)

}  // namespace ek
