#include "game/player/DamageHit.h"

namespace ek {

EK_REGISTER_DERIVED(DamageHit, Hit)

}  // namespace ek
