/*
 * Makes EffectManager known to the registry as a kind of SoundManager.
 */
#include "game/sound/EffectManager.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(EffectManager, SoundManager)

}  // namespace ek
