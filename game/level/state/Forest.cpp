/*
 * Registers Forest with SaveKey as base; no code of its own.
 */
#include "game/level/state/Forest.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Forest, SaveKey)

}  // namespace ek
