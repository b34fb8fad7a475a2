#pragma once
// HingeJoint: pins this object's body to another body (or to the world) at an anchor, free to
// turn about it. It can start disabled and be enabled later (a falling bridge plank).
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

 private:
  Body* _connectedBody = nullptr;  // null: the world
  Vec2 _anchor{};
  Impl* _impl = nullptr;
};

}  // namespace ek
