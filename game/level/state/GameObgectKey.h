#pragma once
// GameObgectKey: remembers any scene object; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class GameObgectKey : public SaveKey {
  EK_COMPONENT(GameObgectKey)
};

}  // namespace ek
