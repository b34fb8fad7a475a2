/*
 * Registers GameObgectKey with SaveKey as its base, without added behaviour.
 */
#include "game/level/state/GameObgectKey.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(GameObgectKey, SaveKey)

}  // namespace ek
