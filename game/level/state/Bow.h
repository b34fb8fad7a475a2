#pragma once
// Bow: remembers a bow lying in the world; all behaviour is SaveKey's.
#include "game/level/state/SaveKey.h"

namespace ek {

class Bow : public SaveKey {
  EK_COMPONENT(Bow)
};

}  // namespace ek
