#pragma once
// Body: the physics body of an object (Box2D inside, never seen outside engine/physics).
// Colliders on the object and on children without a Body of their own belong to it; a
// collider with no Body above it is part of the static world (and still follows its object
// when code moves it). Code may move a body's object (or a parent) at any time: the body is
// brought there before the next step; a kinematic body gets the velocity that takes it there
// in that step, so whatever stands on it is carried along. Dynamic bodies write their pose
// back to the transform after each step (the z turn unless rotation is fixed; the facing
// flip stays as the game set it).
#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"

namespace ek {

class PhysicsWorld;

enum class BodyType : std::uint8_t { Dynamic, Kinematic, Static };

class Body : public Component {
  EK_COMPONENT(Body)
 public:
  static void Bind(ClassBuilder<Body>& b);

  BodyType bodyType() const { return _bodyType; }
  void SetBodyType(BodyType type);
  Vec2 velocity() const;               // units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;       // degrees per second
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  float mass() const { return _mass; } // kilograms; spread over the colliders
  void SetMass(float mass);
  bool fixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixed);
  // False: dynamic bodies (the knight, arrows, crates) pass through this body's colliders and
  // their trigger areas ignore it; it still lands on the static world and on kinematic bodies.
  bool meetsDynamicBodies() const { return _meetsDynamicBodies; }
  void SetMeetsDynamicBodies(bool meets);
  // A force in newtons applied during the next physics step only.
  void AddForce(Vec2 force);
  // An impulse (newton-seconds): changes the velocity at once by impulse / mass.
  void AddImpulse(Vec2 impulse);
  // Moves the body (and its object) at once, without sweeping through what lies between.
  void MovePosition(Vec2 position);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Impl;  // the physics world's record of this body
  Impl* impl() const { return _impl; }
  void SetImpl(Impl* impl) { _impl = impl; }
  // A velocity set while the body is out of the world waits here for it to come (back) in.
  void KeepVelocity(Vec2 v) { _pendingVelocity = v; _hasPendingVelocity = true; }
  std::optional<Vec2> TakePendingVelocity();
  // Where the physics world's queue of components waiting to enter it keeps this one.
  std::uint32_t& pendingSlot() { return _pendingSlot; }

 private:
  PhysicsWorld* world() const;  // the scene's, created on first use
  BodyType _bodyType = BodyType::Dynamic;
  float _gravityScale = 1;
  float _mass = 1;
  bool _fixedRotation = false;
  bool _meetsDynamicBodies = true;
  Vec2 _pendingVelocity{};  // set before the body exists in the world
  bool _hasPendingVelocity = false;
  std::uint32_t _pendingSlot = ~std::uint32_t{0};
  Impl* _impl = nullptr;
};

}  // namespace ek
