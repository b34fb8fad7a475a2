/*
 * Registration only: makes SellerTrigger known to the registry as a SaveKey.
 */
#include "game/level/SellerTrigger.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(SellerTrigger, SaveKey)

}  // namespace ek
