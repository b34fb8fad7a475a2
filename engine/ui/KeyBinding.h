#pragma once
// KeyBinding: which HUD button a key (or a pad button) stands in for. A key presses the
// active Button whose object has the bound name, exactly as a finger on it would:
//
//   J            Key::Attack       "AttackButton"
//   K            Key::Bow          "BowButton"
//   L            Key::Spear        "SpearButton"
//   1            Key::RedElixir    "RedElixirButton"
//   2            Key::GreenElixir  "GreenElixirButton"
//   Escape, P    Key::Pause        "PauseButton"
//   E, Up, W     Key::Interact     "EnterButton", "LeaveButton" (what a place offers: a door's)
//
// Space (and the pad's A) is the jump key itself, Key::Space; "JumpButton" is its on-screen
// twin. A scene without a button of that name simply ignores the key.
#include <span>
#include <string_view>

#include "engine/services/Input.h"

namespace ek {

class Button;
class GameObject;
class Scene;

struct KeyBinding {
  Key key;
  std::string_view buttonName;
};

std::span<const KeyBinding> KeyBindings();
constexpr std::string_view kJumpButtonName = "JumpButton";

// The active, enabled button bound to `key` in the scene (the first of its names found); null
// when there is none.
Button* FindBoundButton(const Scene& scene, Key key);
// Presses it; false when there is none or it is not interactable.
bool PressBoundButton(const Scene& scene, Key key);
// Whether the object is one of the on-screen controls that keys and pads replace (a
// joystick, a bound button or the jump button), which fade while a pad is in use.
bool IsOnScreenControl(const GameObject& object);

}  // namespace ek
