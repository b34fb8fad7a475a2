#pragma once
// EffectManager: the effects volume control; its step sets the volume every sound but the
// music is heard at.
#include "game/sound/SoundManager.h"

namespace ek {

class EffectManager : public SoundManager {
  EK_COMPONENT(EffectManager)
 protected:
  void Hear(float volume) override;
};

}  // namespace ek
