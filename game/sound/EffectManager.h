#pragma once
// EffectManager: the effects volume control; its step sets the volume every sound of the game is heard at.
#include "game/sound/SoundManager.h"

namespace ek {

class EffectManager : public SoundManager {
  EK_COMPONENT(EffectManager)
};

}  // namespace ek
