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

// The colliders a collider's trigger pairs are inside of, in the order they came, and a count
// of the calls that changed them. Most colliders are inside one at most: that one is kept
// inline; more go to a block of their own, with room for the next power of two at or above
// their count (so no capacity is kept), given up when one fits inline again.
class TouchingList {
 public:
  TouchingList() = default;
  TouchingList(const TouchingList&) = delete;
  TouchingList& operator=(const TouchingList&) = delete;
  ~TouchingList() { ReleaseBlock(); }

  Collider2D::Impl* const* begin() const { return _size <= 1 ? &_one : _many; }
  Collider2D::Impl* const* end() const { return begin() + _size; }
  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  Collider2D::Impl* back() const { return begin()[_size - 1]; }
  bool contains(const Collider2D::Impl* c) const {
    for (Collider2D::Impl* x : *this)
      if (x == c) return true;
    return false;
  }
  // Moves on at every push, erase and pop, as `touchingChanges` always did.
  std::uint32_t changes() const { return _changes; }

  void push_back(Collider2D::Impl* c);
  void pop_back();
  void erase(const Collider2D::Impl* c);  // keeps the order of the others

 private:
  static std::size_t RoomFor(std::size_t count);  // of a block holding `count`
  void ReleaseBlock() {
    if (_size > 1) delete[] _many;
  }
  void ShrinkTo(std::size_t count);  // after removing one of a block's entries

  union {
    Collider2D::Impl* _one = nullptr;  // while it holds one at most
    Collider2D::Impl** _many;          // while it holds more
  };
  std::uint32_t _size = 0;
  std::uint32_t _changes = 0;
};

// The colliders attached to a body, in the order they were attached: each names the next, so
// a body with one collider (nearly all of them) needs no list of its own.
class AttachedColliders {
 public:
  class Iterator {
   public:
    explicit Iterator(Collider2D::Impl* at) : _at(at) {}
    Collider2D::Impl* operator*() const { return _at; }
    Iterator& operator++();
    bool operator!=(const Iterator& o) const { return _at != o._at; }

   private:
    Collider2D::Impl* _at;
  };
  Iterator begin() const { return Iterator(_first); }
  Iterator end() const { return Iterator(nullptr); }
  bool empty() const { return _first == nullptr; }
  std::size_t size() const;
  Collider2D::Impl* back() const;
  void push_back(Collider2D::Impl* c);
  void erase(Collider2D::Impl* c);

 private:
  Collider2D::Impl* _first = nullptr;
};

// A b2Body and the object it stands for. `component` is null for the static body that a
// collider with no Body above it gets for itself.
struct Body::Impl {
  // What the step reads of every moving body comes first, side by side (its first 96 bytes).
  b2Body* body = nullptr;
  GameObject* owner = nullptr;
  Body* component = nullptr;
  std::uint32_t watch = 0;  // its entry in the world's list of watched transforms
  BodyType type = BodyType::Static;
  bool alive = true;
  // A kinematic body that code moved: it is given the velocity that reaches the new pose in
  // one step, and its own velocity comes back after the step.
  bool driven = false;
  // A dynamic body whose object rides a kinematic one (is its child): for the step it gets the
  // carrier's velocity on top of its own, which it gives back after the step. So it moves
  // exactly as far as its carrier and friction has nothing to add.
  bool carried = false;
  // As last given to Box2D; a change through the registry shows up as a difference. (The
  // gravity scale and fixed rotation are read back from the b2Body itself.)
  bool meetsDynamicBodies = true;
  // A collider's own record on a root without a Body: its watch is in the world's told list,
  // and its transform tells when code writes it.
  bool told = false;
  std::uint32_t childColliders = 0;  // colliders on objects below the owner
  Pose pose;  // the pose that the transform and the body agreed on
  // While driven: its own velocity, given back after the step. While carried: the carrier's,
  // taken off after the step. A body is never both (one is kinematic, the other dynamic).
  b2Vec2 keptVelocity{0, 0};
  float ownAngularVelocity = 0;  // while driven
  float mass = 1;
  // The owner's transforms as last synced, while it has a parent; a root's one level is kept
  // in its watch entry alone.
  std::unique_ptr<ChainCache> chain;
  AttachedColliders colliders;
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
  TouchingList touching;  // trigger pairs currently inside each other
  Collider2D* component = nullptr;
  GameObject* object = nullptr;  // the component's, read by every trigger moment
  Body::Impl* record = nullptr;  // null while waiting to be attached again
  std::uint64_t order = 0;        // creation order of the component: queries answer in it
  Collider2D::Impl* nextOnRecord = nullptr;  // the record's collider attached after this one
  // On a child object only: the transforms from the collider's object up to the body's, as
  // last synced. A collider on the body's own object moves with the body and needs none.
  // (The shape last built is the fixture's own: a rebuild that changes nothing is skipped.)
  std::unique_ptr<ChainCache> childChain;
};

inline AttachedColliders::Iterator& AttachedColliders::Iterator::operator++() {
  _at = _at->nextOnRecord;
  return *this;
}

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
