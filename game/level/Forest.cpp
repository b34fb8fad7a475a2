/*
 * Registers Forest with SaveKey as its base, adding no behaviour.
 */
#include "game/level/Forest.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Forest, SaveKey)

}  // namespace ek
