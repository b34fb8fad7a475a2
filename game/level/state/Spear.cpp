/*
 * Registers Spear with SaveKey as its base and nothing besides.
 */
#include "game/level/state/Spear.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Spear, SaveKey)

}  // namespace ek
