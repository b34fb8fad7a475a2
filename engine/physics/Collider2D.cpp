/*
 * Hands colliders to the scene's physics world and passes on later changes. Enabling only queues a
 * collider; the world sets `_impl` when it attaches it and clears it on removal. Setters store
 * first and then refresh, because the world reads the values back from the component.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek {

void Collider2D::Bind(ClassBuilder<Collider2D>& b) {
  b.property("offset", &Collider2D::offset, &Collider2D::SetOffset);
  b.property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger);
  b.property("friction", &Collider2D::friction, &Collider2D::SetFriction);
  b.property("wallFriction", &Collider2D::wallFriction, &Collider2D::SetWallFriction);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  // The fixture's sensor flag now differs, so the world drops the fixture and attaches a new one
  // at the next step.
  Refresh();
}

void Collider2D::SetOffset(Vec2 offset) {
  _offset = offset;
  Refresh();
}

// Both are read at every contact of every step: nothing to rebuild.
void Collider2D::SetFriction(float friction) { _friction = std::max(friction, 0.0f); }

void Collider2D::SetWallFriction(float friction) { _wallFriction = std::max(friction, 0.0f); }

Body* Collider2D::attachedBody() const {
  // Null for a collider standing on the static body made for it alone.
  if (_impl && _impl->record) return _impl->record->component;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Body* b : t->gameObject().GetComponents<Body>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

int Collider2D::layer() const { return gameObject().layer(); }

void Collider2D::Refresh() {
  // Before the first attach there is nothing to rebuild: attaching reads the current values.
  if (_impl)
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RefreshCollider(*this);
}

void Collider2D::OnEnable() { scene().System<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  // After OnDisable this finds `_impl` null and changes nothing.
  if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RemoveCollider(*this);
}

EK_REGISTER(Collider2D)

}  // namespace ek
