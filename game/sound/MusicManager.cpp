/*
 * Registers MusicManager as a derived SoundManager; Hear stays the inherited empty one.
 */
#include "game/sound/MusicManager.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(MusicManager, SoundManager)

}  // namespace ek
