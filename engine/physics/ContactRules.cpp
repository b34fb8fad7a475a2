#include "engine/physics/ContactRules.h"

#include <cmath>

namespace ek {

namespace {

bool Meets(b2Body& self, const b2Body& other) {
  const auto* record = reinterpret_cast<const Body::Impl*>(self.GetUserData().pointer);
  return !record || record->meetsDynamicBodies || other.GetType() != b2_dynamicBody;
}

}  // namespace

bool ContactRules::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  return Meets(*a->GetBody(), *b->GetBody()) && Meets(*b->GetBody(), *a->GetBody());
}

// Picked afresh at every step from the colliders' values as they are now: a body climbing over
// a ledge's corner turns one contact from a side into a floor, and code may change a value.
void ContactRules::PreSolve(b2Contact* contact, const b2Manifold*) {
  const Collider2D::Impl* a = ImplOf(contact->GetFixtureA());
  const Collider2D::Impl* b = ImplOf(contact->GetFixtureB());
  if (!a || !b) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const bool wall = std::fabs(manifold.normal.y) < std::fabs(manifold.normal.x);
  const Collider2D& ca = *a->component;
  const Collider2D& cb = *b->component;
  contact->SetFriction(wall ? b2MixFriction(ca.wallFriction(), cb.wallFriction())
                            : b2MixFriction(ca.friction(), cb.friction()));
}

}  // namespace ek
