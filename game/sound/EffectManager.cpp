/*
 * Passes the volume that SoundManager works out from its step to the scene's audio listener.
 */
#include "game/sound/EffectManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

void EffectManager::Hear(float volume) { AudioListener::SetEffectsVolume(scene(), volume); }

EK_REGISTER_DERIVED(EffectManager, SoundManager)

}  // namespace ek
