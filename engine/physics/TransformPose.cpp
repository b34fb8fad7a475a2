/*
 * Splits a transform's world matrix into position, turn and a leftover 2x2 frame that carries
 * mirroring and scale into the collider shapes. ShapeFrameOf takes the owner's ReadPose result to
 * undo the body's turn and position. ChainCache separately tells whether local values along a
 * parent chain differ from its last look.
 */
#include "engine/physics/TransformPose.h"

#include <cmath>

namespace ek {

namespace {

bool IsFacingAngle(float degrees) { return degrees == 0 || degrees == 180 || degrees == -180; }

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

Pose ReadPose(const Transform& t) {
  Pose pose;
  const Vec3 e = t.localEulerAngles();
  const Vec3 s = t.localScale();
  if (!t.parent() && e.x == 0 && IsFacingAngle(e.y)) {
    // Facing left negates x and reverses the turn: euler (0, 180, 30) with scale (2, 1) gives -30
    // degrees and frame diag(-2, 1).
    const bool left = e.y != 0;
    pose.position = t.localPosition().xy();
    pose.angle = (left ? -e.z : e.z) * kDegToRad;
    pose.frame[0][0] = left ? -s.x : s.x;
    pose.frame[1][1] = s.y;
    pose.zSign = left ? -1.0f : 1.0f;
    return pose;
  }
  const Affine w = t.localToWorld();
  pose.position = {w.m[0][3], w.m[1][3]};
  // The turn comes from the y axis, which a left/right flip leaves alone.
  pose.angle = std::atan2(-w.m[0][1], w.m[1][1]);
  const float c = std::cos(pose.angle), sn = std::sin(pose.angle);
  for (int j = 0; j < 2; ++j) {
    pose.frame[0][j] = c * w.m[0][j] + sn * w.m[1][j];
    pose.frame[1][j] = -sn * w.m[0][j] + c * w.m[1][j];
  }
  // The object's own mirroring scale is cancelled, as it acts before the z turn: scale (-1, 1)
  // alone gives -1 times -1, so +1.
  const float det = w.m[0][0] * w.m[1][1] - w.m[0][1] * w.m[1][0];
  pose.zSign = Sign(det) * Sign(s.x * s.y);
  return pose;
}

ShapeFrame ShapeFrameOf(const Transform& collider, const Transform& owner, const Pose& ownerPose) {
  ShapeFrame f;
  if (&collider == &owner) {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) f.m[i][j] = ownerPose.frame[i][j];
    return f;
  }
  // Shapes of child objects: the child's world matrix seen from the body's position and turn.
  const Affine w = collider.localToWorld();
  const float c = std::cos(ownerPose.angle), sn = std::sin(ownerPose.angle);
  for (int j = 0; j < 2; ++j) {
    f.m[0][j] = c * w.m[0][j] + sn * w.m[1][j];
    f.m[1][j] = -sn * w.m[0][j] + c * w.m[1][j];
  }
  const float dx = w.m[0][3] - ownerPose.position.x, dy = w.m[1][3] - ownerPose.position.y;
  f.t = {c * dx + sn * dy, -sn * dx + c * dy};
  return f;
}

bool ChainCache::Changed(const Transform& from, const Transform* stop) {
  bool changed = false;
  std::size_t i = 0;
  // No early exit at the first difference: every level must be stored, or the next call would
  // report the same move again.
  for (const Transform* t = &from; t && t != stop; t = t->parent(), ++i) {
    const Level now{t, t->localPosition(), t->localEulerAngles(), t->localScale()};
    if (i == _count) {
      if (i > 0) _more.push_back(now);
      else _first = now;
      ++_count;
      changed = true;
    } else if (Level& was = At(i); !(was == now)) {
      was = now;
      changed = true;
    }
  }
  if (i != _count) {
    // The first level is kept outside _more, hence i - 1.
    _more.resize(i > 0 ? i - 1 : 0);
    _count = i;
    changed = true;
  }
  return changed;
}

}  // namespace ek
