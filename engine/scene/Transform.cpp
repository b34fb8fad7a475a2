/*
 * Derives world values by walking up the parent chain on each call, as only local ones are stored.
 * World setters convert back through the parent, and writes end in Written, which lists the
 * transforms that asked to tell and follows marked branches to those below. Reparenting relies on
 * both.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace ek {

Affine Transform::localToWorld() const {
  const Affine local = Affine::FromTRS(_localPosition, _localEuler, _localScale);
  return _parent ? _parent->localToWorld() * local : local;
}

// This and the setter below need a parent; position() and SetPosition() check for one first.
Vec3 Transform::PositionUnderParent() const { return _parent->localToWorld().Point(_localPosition); }

void Transform::SetPositionUnderParent(Vec3 p) { _localPosition = _parent->worldToLocal().Point(p); }

Vec3 Transform::eulerAngles() const {
  return _parent ? _parent->eulerAngles() + _localEuler : _localEuler;
}

// Undoes the sum in eulerAngles(): under a parent turned 180 about y, a world y of 180 stores 0.
void Transform::SetEulerAngles(Vec3 e) {
  _localEuler = _parent ? e - _parent->eulerAngles() : e;
  Written();
}

Vec3 Transform::lossyScale() const {
  if (!_parent) return _localScale;
  const Vec3 p = _parent->lossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

static Vec3 Normalized(Vec3 v) {
  const float len = v.Length();
  return len > 0 ? v * (1.0f / len) : v;
}

Vec3 Transform::right() const { return Normalized(localToWorld().Direction({1, 0, 0})); }
Vec3 Transform::up() const { return Normalized(localToWorld().Direction({0, 1, 0})); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself or a descendant as parent keeps the chain free of loops, which the recursive
  // world lookups need in order to end.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are read before detaching, since they depend on the old parent.
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    if (_parent) {
      const Vec3 ps = _parent->lossyScale();
      // A world scale of 2 under a parent scale of 4 stores 0.5; where the parent's is 0, the
      // world value is stored undivided.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      _localScale = worldScale;
    }
  }
  Written();
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  Written();
}

void Transform::Tell() {
  _told = true;
  _owner->scene().TransformWritten(*this);
}

// A parent's write moves everything under it: what tells is told, down every branch that asked.
void Transform::TellChildren() {
  bool anyTells = false;
  for (Transform* child : _children) {
    if (child->_tellsWhenWritten) {
      anyTells = true;
      if (!child->_told) child->Tell();
    }
    if (child->_childrenTell) {
      child->TellChildren();
      anyTells = anyTells || child->_childrenTell;
    }
  }
  // Recomputed from the branches just visited: once nothing below tells, later writes skip this
  // walk.
  _childrenTell = anyTells;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? _children[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : _children)
    if (c->gameObject().name() == name && !c->gameObject().IsDestroyed()) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace ek
