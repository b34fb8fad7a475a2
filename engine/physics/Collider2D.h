#pragma once
// Collider2D: the shape of an object in the physics world. The object's layer is the
// collider's layer. A trigger reports other colliders entering and leaving it (to every
// component of both objects) and stops nothing. A collider that is disabled, or whose object
// is deactivated or destroyed, leaves every trigger area it was in.
//
// Friction: where two colliders touch, their values mix as the square root of their product.
// On a surface steeper than 45 degrees (a wall, the side of a crate or a ledge) the colliders'
// wall friction is mixed instead, so a body can grip floors and slopes yet slide down walls.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Body;

class Collider2D : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Collider2D"; }
  static void Bind(ClassBuilder<Collider2D>& b);

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);
  static constexpr float kDefaultFriction = 0.4f;
  float friction() const { return _friction; }
  void SetFriction(float friction);  // below 0 counts as 0
  float wallFriction() const { return _wallFriction; }
  void SetWallFriction(float friction);  // below 0 counts as 0
  Body* attachedBody() const;  // the Body this collider moves with, if any
  int layer() const;           // the object's layer

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Impl;
  Impl* impl() const { return _impl; }
  void SetImpl(Impl* impl) { _impl = impl; }
  // Rebuilds the shape in the world after a size change.
  void Refresh();
  // Where the physics world's queue of components waiting to enter it keeps this one.
  std::uint32_t& pendingSlot() { return _pendingSlot; }

 protected:
  Collider2D() = default;
  bool _isTrigger = false;
  Vec2 _offset{};
  float _friction = kDefaultFriction;
  float _wallFriction = kDefaultFriction;
  std::uint32_t _pendingSlot = ~std::uint32_t{0};
  Impl* _impl = nullptr;
};

class BoxCollider : public Collider2D {
  EK_COMPONENT(BoxCollider)
 public:
  static void Bind(ClassBuilder<BoxCollider>& b);
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);

 private:
  Vec2 _size{1, 1};
};

class CircleCollider : public Collider2D {
  EK_COMPONENT(CircleCollider)
 public:
  static void Bind(ClassBuilder<CircleCollider>& b);
  float radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius = 0.5f;
};

// A convex polygon of at most 8 corners (Box2D's limit), in the object's space, wound either
// way; fewer than 3 distinct corners, or a shape that is not convex, makes a tiny box at the
// first corner.
class PolygonCollider : public Collider2D {
  EK_COMPONENT(PolygonCollider)
 public:
  static constexpr int kMaxPoints = 8;
  static void Bind(ClassBuilder<PolygonCollider>& b);
  const std::vector<Vec2>& points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);

 private:
  std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace ek
