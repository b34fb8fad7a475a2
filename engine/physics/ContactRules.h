#pragma once
// ContactRules: how the colliders of the world touch. Box2D asks it which pairs meet at all
// (a body that lets dynamic bodies pass meets only the static world and kinematic bodies) and,
// before each step solves a contact, with what friction (a collider's wall friction on sides
// steeper than 45 degrees). Trigger moments go on to the trigger pairs.
#include <box2d/box2d.h>

#include "engine/physics/TriggerPairs.h"

namespace ek {

class ContactRules : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactRules(TriggerPairs& pairs) : _pairs(pairs) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override { _pairs.BeginContact(contact); }
  void EndContact(b2Contact* contact) override { _pairs.EndContact(contact); }
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  TriggerPairs& _pairs;
};

}  // namespace ek
