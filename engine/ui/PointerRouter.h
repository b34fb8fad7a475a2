#pragma once
// PointerRouter: turns fingers on the glass (and the mouse, as one more finger) into button
// presses and joystick drags. One per scene, created on first use:
//
//   PointerRouter& router = PointerRouter::Of(scene);   // scene.System<PointerRouter>()
//   router.view = currentCameraView;                     // for world-space canvases
//   router.FingerDown(fingerId, logicalPoint);           // SDL_FINGERDOWN / mouse button down
//   router.FingerMove(fingerId, logicalPoint);           // SDL_FINGERMOTION / mouse drag
//   router.FingerUp(fingerId, logicalPoint);             // SDL_FINGERUP / mouse button up
//
// Points are logical-screen pixels, y down (see Layout.h); the backend maps window pixels
// through the letterbox first. A new scene has a new router, so no finger carries over.
//
// Rules, per finger (several fingers work at once: move, jump and strike together):
//   - The finger lands on the topmost widget it hits (WidgetsInDrawOrder, back to front,
//     read front to back) that is a Button, a Joystick or a raycast target; the touch goes to
//     that widget if it is a Button or Joystick, else to the nearest Button or Joystick above
//     it, else nowhere (a panel in front swallows it). The finger keeps that target until it
//     lifts, wherever it moves. While a panel asks the player (FocusNavigator::AskingPanel: a
//     question, a settings screen), a touch on a button drawn behind it, off its frame or
//     not, goes nowhere too.
//   - Button: `held` while a finger that landed on it is inside it (touch padding counted)
//     and it is interactable. A button with pressOn "down" (HUD actions: jump, strike, bow)
//     is pressed the moment the finger lands; one with pressOn "release" (menus) when the
//     finger lifts inside it. Pressing a button that is not interactable does nothing.
//   - Joystick: its rectangle is its touch field (it may be larger than the drawn base).
//     The first finger that lands in it owns it; other fingers landing there are ignored. The
//     stick's centre is the field's centre, or where the thumb lands if it is `floating`;
//     the stick follows only its own finger, and lifting that finger returns it to 0.
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace ek {

class Button;
class Joystick;
class Widget;

using FingerId = std::int64_t;
constexpr FingerId kMouseFinger = -1;  // the mouse's left button, as a finger

class PointerRouter : public SceneSystem {
 public:
  explicit PointerRouter(Scene& scene) : _scene(scene) {}
  static PointerRouter& Of(Scene& scene) { return scene.System<PointerRouter>(); }

  void FingerDown(FingerId id, Vec2 point);
  void FingerMove(FingerId id, Vec2 point);
  void FingerUp(FingerId id, Vec2 point);
  // Every finger lifts without pressing anything (the window lost focus, the app paused).
  void CancelAll();

  // Maps the world onto the screen for world-space canvases; the renderer keeps it current.
  ScreenView view;

  // What a finger holds (null for nothing or an unknown finger); for tests and overlays.
  Widget* Target(FingerId id) const;
  int fingerCount() const { return static_cast<int>(_fingers.size()); }

  // Lets go of targets that went inactive or were destroyed during the frame.
  void LateFrame() override;

 private:
  struct Finger {
    FingerId id;
    Weak<Widget> target;
    Vec2 point;
  };
  Finger* Find(FingerId id);
  Widget* TargetAt(Vec2 point) const;
  bool BehindAskingPanel(const std::vector<Widget*>& order, std::size_t index) const;
  void Release(Finger& finger, bool allowPress);
  void UpdateHeld();

  Scene& _scene;
  std::vector<Finger> _fingers;
  std::vector<Weak<Button>> _held;  // buttons drawn held, to clear them when fingers leave
};

}  // namespace ek
