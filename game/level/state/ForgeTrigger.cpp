/*
 * Registers ForgeTrigger as derived from SaveKey and defines nothing further.
 */
#include "game/level/state/ForgeTrigger.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(ForgeTrigger, SaveKey)

}  // namespace ek
