#pragma once
// HingeJoint: pins this object's body to another body (or to the world) at an anchor, free to
// turn about it. It can start disabled and be enabled later (a falling bridge plank).
#include <cstdint>

#include "engine/scene/Component.h"

namespace ek {

class Body;

class HingeJoint : public Component {
  EK_COMPONENT(HingeJoint)
 public:
  static void Bind(ClassBuilder<HingeJoint>& b);
  Body* connectedBody() const { return _connectedBody; }
  Vec2 anchor() const { return _anchor; }  // in this object's local space

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Impl;
  Impl* impl() const { return _impl; }
  void SetImpl(Impl* impl) { _impl = impl; }
  // Where the physics world's queue of components waiting to enter it keeps this one.
  std::uint32_t& pendingSlot() { return _pendingSlot; }

 private:
  Body* _connectedBody = nullptr;  // null: the world
  Vec2 _anchor{};
  Impl* _impl = nullptr;
  std::uint32_t _pendingSlot = ~std::uint32_t{0};
};

}  // namespace ek
