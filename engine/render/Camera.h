#pragma once
// Camera: what part of the level the screen shows. It follows `target` in LateUpdate (after
// everything has moved), eased by `smoothing`, and keeps the view inside the bounds
// `min`..`max` (world units; an axis whose max is not above its min is unbounded). `size` is
// half the view's height in units: the default 5.625 shows 11.25 units on 720 logical pixels,
// 64 pixels per unit.
//
// Screen points are logical-screen pixels of the 1280x720 screen, origin top-left, y down (as
// Layout.h and the draw list count); z is the distance in front of the camera.
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace ek {

class Scene;

class Camera : public Component {
  EK_COMPONENT(Camera)
 public:
  static void Bind(ClassBuilder<Camera>& b);
  // The camera that draws the scene: the one most recently enabled, if it is in `scene`,
  // else the scene's first active one; null when there is none.
  static Camera* Main(const Scene& scene);
  static inline Camera* Instance = nullptr;  // the most recently enabled camera

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  ScreenView view() const;
  float pixelsPerUnit() const;  // logical pixels per world unit at this size
  Vec2 halfExtents() const;     // half the view's width and height, units

  Transform* target = nullptr;
  Vec2 min{};
  Vec2 max{};
  float size = 5.625f;
  // Units of the view kept between the target and each edge, even at the bounds (0: none), so
  // the player is never drawn under the on-screen controls at a level's end.
  Vec2 targetClearance{};
  // Where the view's centre sits from the target (units): a level walked to the right leads
  // with [3, 0], so what lies ahead shows before the on-screen controls on the right cover it.
  Vec2 targetOffset{};
  // Seconds the camera takes to close most (63%) of the distance to its target; 0 snaps.
  float smoothing = 0;
  Color backgroundColor{0.42f, 0.62f, 0.82f, 1};

  // Places the camera on its target at once (also done before the first frame).
  void SnapToTarget();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // The view's centre for following a target at `followed`, kept within the bounds.
  Vec2 Clamped(Vec2 followed) const;
  void MoveTo(Vec2 center);
};

}  // namespace ek
