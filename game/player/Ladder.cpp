#include "game/player/Ladder.h"

namespace ek {

EK_REGISTER(Ladder)

}  // namespace ek
