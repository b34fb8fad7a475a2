/*
 * Works out the height where a climb ends from the ladder's box.
 */
#include "game/player/Ladder.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace ek {

float Ladder::Top() const {
  const float y = transform().position().y;
  const auto* box = GetComponent<BoxCollider>();
  if (!box) return y;
  // At height 3, offset 1, size 4 and scale 2 give 3 + (1 + 2) * 2 = 9.
  return y + (box->offset().y + box->size().y / 2) * transform().lossyScale().y;
}

EK_REGISTER(Ladder)

}  // namespace ek
