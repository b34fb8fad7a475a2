#pragma once
// Whether two fixtures' shapes overlap where their bodies stand: always the answer Box2D's
// b2TestOverlap gives. Pairing asks it every step for each walker or platform near a trigger
// area, and Box2D answers every pair with its general distance solver. A box and a circle that
// are plainly apart or plainly inside each other are told here without it; a pair near the edge
// (within a margin well above the rounding of either computation) still goes to Box2D.
#include <box2d/box2d.h>

namespace ek {

bool FixturesOverlap(const b2Fixture& a, const b2Fixture& b);

enum class QuickOverlap { kApart, kOverlapping, kNearTheEdge };
// The quick answer for a polygon and a circle; kNearTheEdge leaves it to Box2D.
QuickOverlap PolygonAndCircle(const b2PolygonShape& polygon, const b2Transform& atPolygon, const b2CircleShape& circle,
                              const b2Transform& atCircle);

}  // namespace ek
