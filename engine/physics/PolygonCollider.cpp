/*
 * Lets bound data set a polygon collider's corners; replacing the list runs Refresh() straight
 * after the new points are stored.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/Registry.h"

namespace ek {

void PolygonCollider::Bind(ClassBuilder<PolygonCollider>& b) {
  b.property("points", &PolygonCollider::points, &PolygonCollider::SetPoints);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  Refresh();
}

EK_REGISTER_DERIVED(PolygonCollider, Collider2D)

}  // namespace ek
