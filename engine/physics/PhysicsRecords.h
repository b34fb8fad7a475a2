#pragma once
// The physics world's records of bodies, colliders and joints. Only engine/physics includes
// this header: it is where the engine's objects meet Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/TransformPose.h"

namespace ek {

// A b2Body and the object it stands for. `component` is null for the static body that a
// collider with no Body above it gets for itself.
struct Body::Impl {
  // What the step reads of every moving body comes first, side by side (its first 96 bytes).
  b2Body* body = nullptr;
  GameObject* owner = nullptr;
  Body* component = nullptr;
  BodyType type = BodyType::Static;
  std::uint32_t watch = 0;  // its entry in the world's list of watched transforms
  bool alive = true;
  // A kinematic body that code moved: it is given the velocity that reaches the new pose in
  // one step, and its own velocity comes back after the step.
  bool driven = false;
  // A dynamic body whose object rides a kinematic one (is its child): for the step it gets the
  // carrier's velocity on top of its own, which it gives back after the step. So it moves
  // exactly as far as its carrier and friction has nothing to add.
  bool carried = false;
  // Settings as last given to Box2D; a change through the registry shows up as a difference.
  bool fixedRotation = false;
  bool meetsDynamicBodies = true;
  Pose pose;  // the pose that the transform and the body agreed on
  b2Vec2 ownVelocity{0, 0};
  float ownAngularVelocity = 0;
  b2Vec2 carriedVelocity{0, 0};
  float gravityScale = 1;
  float mass = 1;
  std::vector<Collider2D::Impl*> colliders;  // in the order they were attached
  int childColliders = 0;                     // colliders on objects below the owner
  // The owner's transforms as last synced, while it has a parent; a root's one level is kept
  // in its watch entry alone.
  std::unique_ptr<ChainCache> chain;
};

struct Collider2D::Impl {
  // What pairing and dispatch read every step comes first, side by side.
  b2Fixture* fixture = nullptr;
  bool alive = true;
  bool removing = false;
  bool verify = false;            // its pairs are checked against Box2D's contacts after the step
  bool onOwner = true;            // on the body's own object (not on a child)
  // Its place in the world's list of kinematic colliders (where its neighbours are kept), or
  // kNoSlot; a list made again keeps what each collider had found.
  static constexpr std::uint32_t kNoSlot = ~0u;
  std::uint32_t kinematicSlot = kNoSlot;
  std::vector<Collider2D::Impl*> touching;  // trigger pairs currently inside each other
  std::uint32_t touchingChanges = 0;        // moves on whenever `touching` changes
  Collider2D* component = nullptr;
  Body::Impl* record = nullptr;  // null while waiting to be attached again
  std::uint64_t order = 0;        // creation order of the component: queries answer in it
  // The shape last built, in body space; a rebuild that changes nothing is skipped.
  b2Vec2 center{0, 0};
  float a = 0, b = 0, angle = 0;  // box: half extents; circle: radius in `a`
  // On a child object only: the transforms from the collider's object up to the body's, as
  // last synced. A collider on the body's own object moves with the body and needs none.
  std::unique_ptr<ChainCache> childChain;
};

struct HingeJoint::Impl {
  HingeJoint* component = nullptr;
  b2Joint* joint = nullptr;
};

inline Collider2D::Impl* ImplOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D::Impl*>(f->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace ek
