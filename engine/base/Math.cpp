/*
 * Builds, chains, applies and inverts the affine transforms that place things in space. Matrices
 * act on column vectors, and the bottom row (0, 0, 0, 1) is implied, never stored.
 */
#include "engine/base/Math.h"

namespace ek {

// Rotation order: z first, then x, then y (R = Ry * Rx * Rz), so (0, 180, 0) is a half turn
// about the vertical axis that mirrors x: the facing flip of every character.
Affine Affine::FromTRS(Vec3 t, Vec3 e, Vec3 s) {
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  // For (0, 180, 0), cy is -1 and sy about 0, so the diagonal becomes -1, 1, -1: depth flips along
  // with x.
  const float r[3][3] = {
      {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
      {cx * sz, cx * cz, -sx},
      {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
  };
  Affine a;
  const float sc[3] = {s.x, s.y, s.z};
  // Scaling columns, not rows, applies the scale before the rotation, along the object's own axes.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
  a.m[0][3] = t.x;
  a.m[1][3] = t.y;
  a.m[2][3] = t.z;
  return a;
}

// The product applies `o` first, then this matrix, so a parent goes on the left.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Only the last column takes in this translation: scale 2 and offset 5 times offset 3 gives
      // 5 + 2 * 3 = 11.
      float v = (j == 3) ? m[i][3] : 0.0f;
      for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
      r.m[i][j] = v;
    }
  }
  return r;
}

Vec3 Affine::Point(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation; the result keeps any scale, so it need not be unit length.
Vec3 Affine::Direction(Vec3 d) const {
  return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
          m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
          m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Affine Affine::Inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Affine r;
  // `r` is still the identity here, so callers get that instead of a division by almost zero.
  if (std::fabs(det) < 1e-12f) return r;  // a zero scale collapses space: nothing to undo
  const float inv = 1.0f / det;
  r.m[0][0] = (e * i - f * h) * inv;
  r.m[0][1] = (c * h - b * i) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = (f * g - d * i) * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = (c * d - a * f) * inv;
  r.m[2][0] = (d * h - e * g) * inv;
  r.m[2][1] = (b * g - a * h) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vec3 t = Translation();
  // Needs the inverted 3x3 above: scale 2 with offset 6 inverts to 0.5 and -3, taking 10 back to
  // 2.
  for (int k = 0; k < 3; ++k)
    r.m[k][3] = -(r.m[k][0] * t.x + r.m[k][1] * t.y + r.m[k][2] * t.z);
  return r;
}

}  // namespace ek
