#pragma once
// Button: a pressable widget. A press while interactable calls the bound operations
// (`onClick` in level data) in order, then raises `Clicked` for code. A press while not
// interactable does nothing. On screen, PointerRouter presses it when a finger lands on it
// (`pressOn` "down": HUD actions, which must answer at once) or when a finger lifts inside it
// (`pressOn` "release", the default: menus, where a finger may slide off to change its mind).
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Value.h"
#include "engine/ui/Widget.h"

namespace ek {

enum class ButtonPressOn { Release, Down };

class Button : public Widget {
  EK_COMPONENT(Button)
 public:
  static void Bind(ClassBuilder<Button>& b);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Presses the button; false when it was ignored.
  bool Press();
  void PressFromBinding();
  const Calls& onClick() const { return _onClick; }
  void AddOnClick(CallBinding call) { _onClick.push_back(std::move(call)); }
  Event<> Clicked;

  // Looks: the sprite drawn normally, while held down, and while not interactable.
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  const std::string& pressedSprite() const { return _pressedSprite; }
  const std::string& disabledSprite() const { return _disabledSprite; }
  float touchPadding() const { return _touchPadding; }  // logical pixels added around the picture
  void SetTouchPadding(float pixels) { _touchPadding = pixels; }
  ButtonPressOn pressOn() const { return _pressOn; }
  void SetPressOn(ButtonPressOn when) { _pressOn = when; }
  bool held = false;  // drawn pressed while a finger or the mouse holds it

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _interactable = true;
  Calls _onClick;
  std::string _sprite;
  std::string _pressedSprite;
  std::string _disabledSprite;
  float _touchPadding = 16;
  ButtonPressOn _pressOn = ButtonPressOn::Release;
};

}  // namespace ek
