#pragma once
// MusicManager: the music volume control; the music players that follow it change at once.
#include "game/sound/SoundManager.h"

namespace ek {

class MusicManager : public SoundManager {
  EK_COMPONENT(MusicManager)
};

}  // namespace ek
