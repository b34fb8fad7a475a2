/*
 * Registers Bow with SaveKey as its base and adds nothing else.
 */
#include "game/level/state/Bow.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Bow, SaveKey)

}  // namespace ek
