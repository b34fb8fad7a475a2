#pragma once
// Small value types shared by every layer. Units: world units (1 unit = 64 logical pixels),
// angles in degrees, colours as 0..1 floats.
#include <cmath>

namespace ek {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// A row-major 3x4 affine matrix: rotation/scale in the left 3x3, translation in the last column.
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine FromTRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
  Affine operator*(const Affine& o) const;
  Vec3 Point(Vec3 p) const;
  Vec3 Direction(Vec3 d) const;
  Affine Inverse() const;
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Moves `current` toward `target` by at most `maxStep`; lands exactly on the target when it is
// nearer and never passes it.
// Inline: walkers and followers call these every frame.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 delta = target - current;
  const float dist = delta.Length();
  if (dist <= maxStep || dist == 0.0f) return target;
  return current + delta * (maxStep / dist);
}

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
  return MoveTowards(Vec3(current), Vec3(target), maxStep).xy();
}

inline float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace ek
