#pragma once
// FrameBuilder: turns a scene into the draw list of one frame. Back to front:
//   1. the world, seen by the main camera (Camera::Main): sprite renderers, tile map layers
//      and particle effects, by sorting order, then farther z first, then creation order;
//      what lies outside the screen is left out;
//   2. the canvases in the order Layout.h gives (world-space ones, then screen-space ones):
//      images (nine-sliced when their frame has borders, cropped by their fill), texts,
//      buttons (normal, pressed and disabled looks) and joysticks (base and knob).
// Without a camera the world is seen from (0, 0) at 64 pixels per unit.
#include <functional>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Layout.h"

namespace ek {

class Scene;
class SpriteLibrary;
class SpriteRenderer;
class ParticleSystem;
class TileMap;
class Widget;
struct SpriteFrame;

class FrameBuilder {
 public:
  explicit FrameBuilder(SpriteLibrary& sprites) : _sprites(sprites) {}

  void Build(const Scene& scene, DrawList& out);

  // How opaque the on-screen controls are drawn (0..1): they fade while a pad is in use.
  float touchControlsAlpha = 1;
  // The look of a joystick whose widget names no sprites of its own ("baseSprite",
  // "knobSprite"); with neither frame in the library it is drawn as a ring and a disc.
  std::string joystickBase = "ui_joystick_base";
  std::string joystickKnob = "ui_joystick_knob";
  // A view of the world to use instead of the main camera's (the level preview's).
  std::optional<ScreenView> fixedView;
  // False leaves out what is not the level itself: the canvases, the overlay, and backdrops
  // that repeat across the screen.
  bool wholeFrame = true;
  // Drawn over everything in a whole frame, when set: what the running game tells the player
  // (its notice).
  std::function<void(DrawList&)> overlay;
  // The view of the last frame built.
  const ScreenView& view() const { return _view; }

 private:
  void AddWorld(const Scene& scene);
  void AddSprite(const SpriteRenderer& renderer);
  void AddTileMap(const TileMap& map);
  void AddParticles(const ParticleSystem& particles);
  void AddWidgets(const Scene& scene);
  void AddWidget(const Widget& widget);
  void AddFrame(const SpriteFrame& frame, const ScreenRect& rect, Color color, float fill = 1);
  void AddSliced(const SpriteFrame& frame, const ScreenRect& rect, Color color);
  void AddImageOrPanel(const std::string& sprite, const ScreenRect& rect, Color color, float fill = 1);
  bool OnScreen(float x, float y, float w, float h) const;

  SpriteLibrary& _sprites;
  ScreenView _view;
  DrawList* _out = nullptr;
};

}  // namespace ek
