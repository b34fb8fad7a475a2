/*
 * Registers ForgeTrigger as derived from SaveKey, adding no fields or operations.
 */
#include "game/level/ForgeTrigger.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(ForgeTrigger, SaveKey)

}  // namespace ek
