/*
 * Exposes the radius as a property; its sign is kept here, as the world builds from the absolute
 * value.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"

namespace ek {

void CircleCollider::Bind(ClassBuilder<CircleCollider>& b) {
  b.property("radius", &CircleCollider::radius, &CircleCollider::SetRadius);
}

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  Refresh();
}

EK_REGISTER_DERIVED(CircleCollider, Collider2D)

}  // namespace ek
