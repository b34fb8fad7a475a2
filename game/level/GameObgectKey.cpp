/*
 * Registers GameObgectKey as derived from SaveKey, adding no fields or operations.
 */
#include "game/level/GameObgectKey.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(GameObgectKey, SaveKey)

}  // namespace ek
