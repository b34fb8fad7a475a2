#pragma once
// The steps that every moving enemy shares: walking toward a point and turning to face a way.
// Characters face right with Euler angles (0, 0, 0) and left with (0, 180, 0).
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace ek {

// A walker's step: toward `point` in the x-y plane by at most `maxStep`, landing exactly on
// it when nearer; the walker always stands at depth 0.
inline Vec3 StepToward(Vec3 from, Vec3 point, float maxStep) {
  const Vec2 next = MoveTowards(from.xy(), point.xy(), maxStep);
  return {next.x, next.y, 0};
}

inline void FaceLeft(Transform& t, bool left) { t.SetEulerAngles(left ? Vec3{0, 180, 0} : Vec3{0, 0, 0}); }

// Squared three-dimensional distance below this counts as standing on the point.
constexpr float kSamePointSquared = 1e-10f;

inline bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kSamePointSquared;
}

}  // namespace ek
