/*
 * Registers SellerTrigger as derived from SaveKey, with no additions.
 */
#include "game/level/state/SellerTrigger.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(SellerTrigger, SaveKey)

}  // namespace ek
