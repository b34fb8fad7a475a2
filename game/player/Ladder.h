#pragma once
// Ladder: marks a ladder. The trigger area of its object is the climbable region; the
// player's contact handling tells the mover when the player is inside it.
#include "engine/data/Registry.h"
#include "engine/scene/Component.h"

namespace ek {

class Ladder : public Component {
  EK_COMPONENT(Ladder)
};

}  // namespace ek
