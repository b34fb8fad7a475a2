#pragma once
// Queries of a scene's physics world. Trigger colliders are found too; colliders that are
// disabled or whose objects are inactive are not.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Value.h"

namespace ek {

class Scene;
class Collider2D;

struct Physics2D {
  // The first collider overlapping the circle on a layer of `mask`; null when none.
  static Collider2D* OverlapCircle(Scene& scene, Vec2 center, float radius, LayerMask mask);
  // Every such collider.
  static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius, LayerMask mask);
  static Vec2 gravity(Scene& scene);
  static void SetGravity(Scene& scene, Vec2 gravity);
};

}  // namespace ek
