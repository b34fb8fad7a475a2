#pragma once
// DamageHit: the melee strike as it is placed on the player; all behaviour is Hit's.
#include "game/player/Hit.h"

namespace ek {

class DamageHit : public Hit {
  EK_COMPONENT(DamageHit)
};

}  // namespace ek
