#pragma once
// Ladder: marks a ladder. The trigger area of its object (a box) is the climbable region; the
// player's contact handling tells the mover when the player is inside it, and the climb ends
// with the knight's feet at its top, where the ledge beside it is.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace ek {

class Ladder : public Component {
  EK_COMPONENT(Ladder)
 public:
  // The world height of the top of the trigger area (the object's own height without a box).
  float Top() const;
};

}  // namespace ek
