#pragma once
// GameObgectKey: remembers any scene object; all behaviour is SaveKey's.
#include "game/level/SaveKey.h"

namespace ek {

class GameObgectKey : public SaveKey {
  EK_COMPONENT(GameObgectKey)
};

}  // namespace ek
