#pragma once
// Button: a pressable widget. A press while interactable calls the bound operations
// (`onClick` in level data) in order, then raises `Clicked` for code. A press while not
// interactable does nothing.
#include <string>

#include "engine/data/Value.h"
#include "engine/scene/Event.h"
#include "engine/ui/Widget.h"

namespace ek {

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
  const std::string& pressedSprite() const { return _pressedSprite; }
  const std::string& disabledSprite() const { return _disabledSprite; }
  float touchPadding() const { return _touchPadding; }  // logical pixels added around the picture
  bool held = false;  // drawn pressed while a finger or the mouse holds it

 private:
  bool _interactable = true;
  Calls _onClick;
  std::string _sprite;
  std::string _pressedSprite;
  std::string _disabledSprite;
  float _touchPadding = 16;
};

}  // namespace ek
