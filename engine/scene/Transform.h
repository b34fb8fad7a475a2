#pragma once
// Transform: position, rotation (Euler angles in degrees) and scale relative to the parent,
// with ordered children. (0, 180, 0) is a half turn about the vertical axis: "faces left".
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/compat/PoolAllocator.h"

namespace ek {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Written();
  }
  Vec3 localEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vec3 e) {
    _localEuler = e;
    Written();
  }
  Vec3 localScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) {
    _localScale = s;
    Written();
  }

  // World values.
  // Inline for a root, the common case on every frame's path.
  Vec3 position() const { return _parent ? PositionUnderParent() : _localPosition; }
  void SetPosition(Vec3 p) {
    if (_parent) SetPositionUnderParent(p);
    else _localPosition = p;
    Written();
  }
  // World rotation as Euler angles: the parent chain's angles added up, which is exact for the
  // facing flips and the turns about z that a side view uses.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 lossyScale() const;
  Vec3 right() const;  // the object's +x axis in the world (unit length)
  Vec3 up() const;

  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Point(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().Point(world); }

  Transform* parent() const { return _parent; }
  // Reparents; by default the world position, rotation and scale stay as they are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
  const ChildList& children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view name) const;  // a direct child by name
  bool IsChildOf(const Transform& ancestor) const;

  // A watcher that would rather be told than look (the physics, for colliders that stand
  // still, such as coins and the ground): once asked, the first write after each taking puts
  // the transform in its scene's list of written transforms (Scene::TakeWrittenTransforms).
  void SetTellsWhenWritten(bool tells) {
    _tellsWhenWritten = tells;
    _told = false;
  }
  void ForgetTold() { _told = false; }  // taken from the list: the next write tells again
  // Asks this transform's parents to tell of it too: a write to any of them moves it in the
  // world. A parent stops asking once nothing under it tells any more (found at its next write).
  // The whole chain is marked, for a marked parent may have been given new parents since.
  void TellWhenParentsWritten() {
    for (Transform* p = _parent; p; p = p->_parent) p->_childrenTell = true;
  }

 private:
  friend class Scene;
  friend class GameObject;
  void DetachFromParent();
  Vec3 PositionUnderParent() const;
  void SetPositionUnderParent(Vec3 p);
  void Written() {
    if (_tellsWhenWritten && !_told) Tell();
    if (_childrenTell) TellChildren();
  }
  void Tell();
  void TellChildren();

  GameObject* _owner;
  Transform* _parent = nullptr;
  ChildList _children;
  Vec3 _localPosition{};
  Vec3 _localEuler{};
  Vec3 _localScale{1, 1, 1};
  bool _tellsWhenWritten = false;
  bool _told = false;  // in the scene's list since it was last taken
  bool _childrenTell = false;  // some transform under this one tells when written
};

}  // namespace ek
