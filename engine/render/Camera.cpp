/*
 * Decides which part of the world is on the screen and eases that view after a target. LateUpdate
 * and SnapToTarget both pass the followed position through Clamped and move the camera's
 * transform, and the point conversions read that transform back. Instance is shared by the cameras
 * of all scenes: enabling a camera takes it over, and disabling or destroying one clears it only
 * while it still points there.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek {

void Camera::Bind(ClassBuilder<Camera>& b) {
  b.field("target", &Camera::target);
  b.field("min", &Camera::min);
  b.field("max", &Camera::max);
  b.field("size", &Camera::size);
  b.field("smoothing", &Camera::smoothing);
  b.field("targetClearance", &Camera::targetClearance);
  b.field("targetOffset", &Camera::targetOffset);
  b.field("backgroundColor", &Camera::backgroundColor);
  b.op("SnapToTarget", &Camera::SnapToTarget);
}

Camera* Camera::Main(const Scene& scene) {
  // Instance may belong to another scene, so its scene is compared before it is used.
  if (Instance && &Instance->scene() == &scene && Instance->isActiveAndEnabled()) return Instance;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}

float Camera::pixelsPerUnit() const { return size > 0 ? kLogicalHeight * 0.5f / size : kPixelsPerUnit; }

// The width follows from the screen's shape: a size of 5.625 on 1280x720 gives {10, 5.625}.
Vec2 Camera::halfExtents() const {
  const float half = size > 0 ? size : kLogicalHeight * 0.5f / kPixelsPerUnit;
  return {half * kLogicalWidth / kLogicalHeight, half};
}

ScreenView Camera::view() const { return {transform().position().xy(), pixelsPerUnit()}; }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 p = view().WorldToScreen(world);
  return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 p = view().ScreenToWorld({screen.x, screen.y});
  return {p.x, p.y, transform().position().z + screen.z};
}

void Camera::OnEnable() { Instance = this; }

void Camera::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void Camera::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Camera::Start() { SnapToTarget(); }

void Camera::SnapToTarget() {
  // Without a target the camera keeps its own place, brought inside the bounds. Clamped adds
  // targetOffset, so it is taken off first; otherwise each snap would shift the view by it.
  if (target) MoveTo(Clamped(target->position().xy()));
  else MoveTo(Clamped(transform().position().xy() - targetOffset));
}

void Camera::LateUpdate() {
  if (!target) return;
  const Vec2 goal = Clamped(target->position().xy());
  const Vec2 here = transform().position().xy();
  const float dt = time().deltaTime;
  // Exponential easing: the same feel at any frame rate.
  const float t = smoothing > 0 ? 1.0f - std::exp(-dt / smoothing) : 1.0f;
  MoveTo(here + (goal - here) * t);
}

Vec2 Camera::Clamped(Vec2 followed) const {
  const Vec2 half = halfExtents();
  auto axis = [](float wanted, float offset, float lo, float hi, float h, float clearance) {
    float c = wanted + offset;
    if (hi <= lo) return c;                        // unbounded
    // With bounds 0..12 and h = 10 the centre is 6. This case also keeps the clamp below from
    // getting a low end above its high end.
    if (hi - lo <= 2 * h) c = (lo + hi) * 0.5f;    // the level is narrower than the view
    else c = std::clamp(c, lo + h, hi - h);
    // At a bound the view would leave the target near the screen's edge, under the HUD's
    // controls: the view goes past the bound instead, keeping `clearance` units of the
    // screen between the target and that edge.
    const float reach = h - clearance;
    // Applied last, so clearance wins over the bounds. With lo = 0, h = 10, clearance 4 and the
    // target at 1, the bound gives 10 and this pulls it back to 7.
    if (clearance > 0 && reach > 0) c = std::clamp(c, wanted - reach, wanted + reach);
    return c;
  };
  return {axis(followed.x, targetOffset.x, min.x, max.x, half.x, targetClearance.x),
          axis(followed.y, targetOffset.y, min.y, max.y, half.y, targetClearance.y)};
}

void Camera::MoveTo(Vec2 center) {
  const Vec3 p = transform().position();
  transform().SetPosition({center.x, center.y, p.z});
}

EK_REGISTER(Camera)

}  // namespace ek
