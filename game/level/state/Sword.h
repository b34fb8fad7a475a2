#pragma once
// Sword: remembers a sword lying in the world; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class Sword : public SaveKey {
  EK_COMPONENT(Sword)
};

}  // namespace ek
