/*
 * Exposes the box's size as a property whose setter stores it, then has the world rebuild the
 * shape.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"

namespace ek {

void BoxCollider::Bind(ClassBuilder<BoxCollider>& b) { b.property("size", &BoxCollider::size, &BoxCollider::SetSize); }

void BoxCollider::SetSize(Vec2 size) {
  _size = size;
  Refresh();
}

EK_REGISTER_DERIVED(BoxCollider, Collider2D)

}  // namespace ek
