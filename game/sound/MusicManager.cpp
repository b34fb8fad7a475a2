/*
 * Makes MusicManager known to the registry as a kind of SoundManager.
 */
#include "game/sound/MusicManager.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(MusicManager, SoundManager)

}  // namespace ek
