#pragma once
// How a transform looks to the physics world: a 2D pose (position and turn) plus the shape
// frame (the facing mirror and scale that the colliders' shapes are built in).
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace ek {

struct Pose {
  Vec2 position{};
  float angle = 0;  // radians, counter-clockwise
  // World 2x2 of the object with the turn taken out: diag(-1, 1) for an unscaled object that
  // faces left, the identity when it faces right.
  float frame[2][2] = {{1, 0}, {0, 1}};
  // How the local z angle turns the body: -1 under a facing flip, +1 otherwise.
  float zSign = 1;
  bool SameFrame(const Pose& o) const {
    return frame[0][0] == o.frame[0][0] && frame[0][1] == o.frame[0][1] && frame[1][0] == o.frame[1][0] &&
           frame[1][1] == o.frame[1][1];
  }
};

// The world pose of a transform. Roots that only face left or right and turn about z (the
// usual case) are read without building matrices.
Pose ReadPose(const Transform& t);

// The shape space of `collider` relative to a body at `pose`: a 2x2 and a translation.
struct ShapeFrame {
  float m[2][2] = {{1, 0}, {0, 1}};
  Vec2 t{};
  Vec2 Point(Vec2 p) const { return {m[0][0] * p.x + m[0][1] * p.y + t.x, m[1][0] * p.x + m[1][1] * p.y + t.y}; }
};
ShapeFrame ShapeFrameOf(const Transform& collider, const Transform& owner, const Pose& ownerPose);

// The local values of a chain of transforms, from an object up to (not including) a stop or
// the root, as last seen. Comparing them is far cheaper than building world matrices, and it
// sees every way code can move an object: its own position, a parent's, a reparenting.
class ChainCache {
 public:
  // True when any level differs from the values remembered; remembers the new ones.
  bool Changed(const Transform& from, const Transform* stop);
  // Remembers these values of one transform, as a chain of one level.
  void Seed(const Transform& t, Vec3 position, Vec3 euler, Vec3 scale) {
    _first = {&t, position, euler, scale};
    _more.clear();
    _count = 1;
  }
  // True when `from`'s own local values are the ones remembered (only its parents may have
  // moved); remembers nothing.
  bool OwnLevelUnchanged(const Transform& from) const {
    return _count > 0 && _first.t == &from && _first.position == from.localPosition() &&
           _first.euler == from.localEulerAngles() && _first.scale == from.localScale();
  }

 private:
  struct Level {
    const Transform* t = nullptr;
    Vec3 position, euler, scale;
    bool operator==(const Level&) const = default;
  };
  Level& At(std::size_t i) { return i == 0 ? _first : _more[i - 1]; }
  // Most bodies are roots: their one level is kept inline, the rest of a chain beside it.
  Level _first;
  std::vector<Level> _more;
  std::size_t _count = 0;
};

}  // namespace ek
