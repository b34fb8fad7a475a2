/*
 * One table ties keys to button object names, and it is read both ways: from a key to a live
 * button in the scene, and from an object to whether it is a control that keys replace.
 */
#include "engine/ui/KeyBinding.h"

#include <algorithm>
#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace ek {

namespace {
constexpr std::array kBindings{
    KeyBinding{Key::Attack, "AttackButton"},         KeyBinding{Key::Bow, "BowButton"},
    KeyBinding{Key::Spear, "SpearButton"},           KeyBinding{Key::RedElixir, "RedElixirButton"},
    KeyBinding{Key::GreenElixir, "GreenElixirButton"}, KeyBinding{Key::Pause, "PauseButton"},
    KeyBinding{Key::Interact, "EnterButton"},         KeyBinding{Key::Interact, "LeaveButton"},
};
}  // namespace

std::span<const KeyBinding> KeyBindings() { return kBindings; }

Button* FindBoundButton(const Scene& scene, Key key) {
  auto boundTo = [key](std::string_view name) {
    return std::any_of(kBindings.begin(), kBindings.end(), [&](const KeyBinding& b) { return b.key == key && b.buttonName == name; });
  };
  // The order of the scene's buttons decides, not that of the table: with both Interact names
  // present, the first one met here wins.
  for (Button* button : scene.FindObjectsOfType<Button>())
    if (button->enabled() && boundTo(button->gameObject().name())) return button;
  return nullptr;
}

bool PressBoundButton(const Scene& scene, Key key) {
  Button* button = FindBoundButton(scene, key);
  return button && button->Press();
}

bool IsOnScreenControl(const GameObject& object) {
  if (object.GetComponent<Joystick>()) return true;
  if (!object.GetComponent<Button>()) return false;
  const std::string& name = object.name();
  // The jump button has no row in the table, so its name is tested apart.
  if (name == kJumpButtonName) return true;
  return std::any_of(kBindings.begin(), kBindings.end(), [&](const KeyBinding& b) { return b.buttonName == name; });
}

}  // namespace ek
