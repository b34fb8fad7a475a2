#pragma once
// Spear: remembers a spear lying in the world; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class Spear : public SaveKey {
  EK_COMPONENT(Spear)
};

}  // namespace ek
