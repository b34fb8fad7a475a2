/*
 * Shifts one layer sideways on demand, in its parent's space.
 */
#include "game/level/scenery/ParallaxLayer.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace ek {

void ParallaxLayer::Bind(ClassBuilder<ParallaxLayer>& b) { b.field("parallaxFactor", &ParallaxLayer::parallaxFactor); }

void ParallaxLayer::Move(float delta) {
  Vec3 p = transform().localPosition();
  // Subtracting undoes the reversed sign: factor 0.5 and delta -2 move the layer by +1.
  p.x -= parallaxFactor * delta;
  transform().SetLocalPosition(p);
}

EK_REGISTER(ParallaxLayer)

}  // namespace ek
