/*
 * Registers Forest as derived from SaveKey, adding no fields or operations.
 */
#include "game/level/Forest.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Forest, SaveKey)

}  // namespace ek
