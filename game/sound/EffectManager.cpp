#include "game/sound/EffectManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"

namespace ek {

void EffectManager::Hear(float volume) { AudioListener::SetEffectsVolume(engine(), volume); }

EK_REGISTER_DERIVED(EffectManager, SoundManager)

}  // namespace ek
