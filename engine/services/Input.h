#pragma once
// Input: what the player holds and presses this frame (Continue is Enter, which steps a
// dialog, as Space and the pad's A do). The on-screen joystick, the keyboard,
// a game pad and scenario scripts all feed it; game code reads it through `Joystick` and the
// space key.
#include <array>
#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace ek {

// Submit (Enter) presses the focused button of a menu and steps a dialog; Space and the pad's
// A do too.
enum class Key { Space, Left, Right, Up, Down, Attack, Bow, Spear, RedElixir, GreenElixir, Pause, Escape, Submit, Interact, Count };

class Input {
 public:
  // A key went down (this frame) / came up.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  bool GetKeyDown(Key key) const { return _down[Index(key)]; }  // went down this frame
  // A press goes to one receiver: true when the key went down this frame and nothing took the
  // press yet; whoever reads it after that, in this frame, sees no press.
  bool TakeKeyDown(Key key);
  bool GetKey(Key key) const { return _held[Index(key)]; }      // is held

  // The stick the keyboard or a pad holds, -1..1 on each axis (the on-screen joystick keeps its own).
  Vec2 deviceAxes{};
  // Set by scenario scripts (`axis X Y`): overrides every joystick of the scene while set.
  std::optional<Vec2> scriptedAxes;

  // Raised when the game loses the player's attention (the window loses focus, the phone
  // sends the app to the background); a level pauses itself on it.
  Event<> FocusLost;

  // Clears the went-down states; the loop calls it after each frame.
  void EndFrame() { _down.fill(false); }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  std::array<bool, static_cast<std::size_t>(Key::Count)> _down{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> _held{};
};

}  // namespace ek
