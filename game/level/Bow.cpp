/*
 * Registers Bow as derived from SaveKey, with no bindings added.
 */
#include "game/level/Bow.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Bow, SaveKey)

}  // namespace ek
