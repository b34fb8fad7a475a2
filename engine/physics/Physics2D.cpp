/*
 * Passes circle queries and gravity on to a scene's physics world. Queries use System, which
 * creates the world on first use; SetGravity stores the value in the scene and tells the world
 * only if one exists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace ek {

Collider2D* Physics2D::OverlapCircle(Scene& scene, Vec2 center, float radius, LayerMask mask) {
  auto hits = scene.System<PhysicsWorld>().OverlapCircle(center, radius, mask, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 center, float radius, LayerMask mask) {
  return scene.System<PhysicsWorld>().OverlapCircle(center, radius, mask);
}

Vec2 Physics2D::gravity(Scene& scene) { return scene.gravity(); }

void Physics2D::SetGravity(Scene& scene, Vec2 gravity) {
  scene.SetGravity(gravity);
  if (auto* world = scene.FindSystem<PhysicsWorld>()) world->SetGravity(gravity);
}

}  // namespace ek
