#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ek {

namespace {

// Box2D's solver works in world coordinates, so both its answer and ours are rounded to the
// floats there: far from the origin (a long level) a float's step is a few thousandths. The
// margin stays a few dozen such steps wide wherever the shapes are.
constexpr float kSureMargin = 1e-4f;
constexpr float kSureMarginPerUnit = 2e-6f;

float MarginAt(b2Vec2 a, b2Vec2 b) {
  return kSureMargin + kSureMarginPerUnit * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y));
}

}  // namespace

QuickOverlap PolygonAndCircle(const b2PolygonShape& polygon, const b2Transform& atPolygon, const b2CircleShape& circle,
                              const b2Transform& atCircle) {
  const b2Vec2 centerInWorld = b2Mul(atCircle, circle.m_p);
  const b2Vec2 center = b2MulT(atPolygon, centerInWorld);  // in the polygon's frame
  const float margin = MarginAt(atPolygon.p, centerInWorld);
  // Box2D's polygons carry a thin skin around their corners: it counts as the polygon.
  const float reach = polygon.m_radius + circle.m_radius;
  // The farthest the centre stands outside a side's line: the polygon is at least that far.
  int side = 0;
  float separation = -FLT_MAX;
  for (int i = 0; i < polygon.m_count; ++i) {
    const float s = b2Dot(polygon.m_normals[i], center - polygon.m_vertices[i]);
    if (s > separation) {
      separation = s;
      side = i;
    }
  }
  if (separation > reach + margin) return QuickOverlap::kApart;
  if (reach <= 2 * margin) return QuickOverlap::kNearTheEdge;
  if (separation <= 0) return QuickOverlap::kOverlapping;  // the centre is inside
  // The nearest point of that side: the polygon is at most that far.
  const b2Vec2 from = polygon.m_vertices[side];
  const b2Vec2 along = polygon.m_vertices[(side + 1) % polygon.m_count] - from;
  const float t = std::clamp(b2Dot(center - from, along) / b2Dot(along, along), 0.0f, 1.0f);
  if ((center - (from + t * along)).Length() < reach - margin) return QuickOverlap::kOverlapping;
  return QuickOverlap::kNearTheEdge;
}

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b) {
  const b2Shape& sa = *a.GetShape();
  const b2Shape& sb = *b.GetShape();
  const b2Transform& at = a.GetBody()->GetTransform();
  const b2Transform& bt = b.GetBody()->GetTransform();
  QuickOverlap quick = QuickOverlap::kNearTheEdge;
  if (sa.GetType() == b2Shape::e_polygon && sb.GetType() == b2Shape::e_circle)
    quick = PolygonAndCircle(static_cast<const b2PolygonShape&>(sa), at, static_cast<const b2CircleShape&>(sb), bt);
  else if (sa.GetType() == b2Shape::e_circle && sb.GetType() == b2Shape::e_polygon)
    quick = PolygonAndCircle(static_cast<const b2PolygonShape&>(sb), bt, static_cast<const b2CircleShape&>(sa), at);
  if (quick != QuickOverlap::kNearTheEdge) return quick == QuickOverlap::kOverlapping;
  return b2TestOverlap(&sa, 0, &sb, 0, at, bt);
}

}  // namespace ek
