#pragma once
// DebugOverlay: what a level designer sees over the running game (F1 in `play --dev`, or
// `--overlay` for headless screenshots), added on top of a frame's draw list:
//   - every collider outlined in its layer's colour and labelled with the layer's name; trigger
//     areas dashed, solid colliders drawn through;
//   - the velocity of every moving body, as an arrow of a quarter second's travel;
//   - the main camera's bounds (min..max) when it has them;
//   - the frame time and frames per second, top left;
//   - the object under the pointer: its path, and every component with its fields as the
//     registry reads them.
// It reads the scene and changes nothing; off, it costs nothing (nothing calls it).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Layout.h"

namespace ek {

class Collider2D;
class GameObject;
class Scene;

// A collider's outline in the world: a closed polygon, or a circle.
struct ColliderOutline {
  std::vector<Vec2> corners;  // world units, in order; empty for a circle
  Vec2 center{};
  float radius = 0;
};
ColliderOutline OutlineOf(const Collider2D& collider);

// The colour the overlay gives layer `index`: neighbouring layers differ clearly.
Color LayerColor(int index);

class DebugOverlay {
 public:
  // Real seconds of the last frame; averaged over about half a second for what is shown.
  void CountFrame(float realSeconds);
  float frameSeconds() const { return _frameSeconds; }

  // Where the pointer is on the logical screen, when it is over the window.
  std::optional<Vec2> pointer;

  // Adds the overlay for `scene`, seen through `view`, to `out`.
  void AddTo(const Scene& scene, const ScreenView& view, DrawList& out) const;

  // The object under a point of the world: the smallest collider holding it, else the
  // nearest sprite's object within half a unit; null when there is none.
  static GameObject* ObjectAt(const Scene& scene, Vec2 world);
  // The lines the inspector shows for `object`: its path, then each component and its fields.
  static std::vector<std::string> Describe(const GameObject& object);

 private:
  void AddColliders(const Scene& scene, const ScreenView& view, DrawList& out) const;
  void AddVelocities(const Scene& scene, const ScreenView& view, DrawList& out) const;
  void AddCameraBounds(const Scene& scene, const ScreenView& view, DrawList& out) const;
  void AddFrameTime(DrawList& out) const;
  void AddInspector(const Scene& scene, const ScreenView& view, DrawList& out) const;

  float _frameSeconds = 1.0f / 60.0f;
};

}  // namespace ek
