#pragma once
// Widget: a component laid out in a Canvas (see Layout.h). Text, Image, Button and Joystick
// derive from it.
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace ek {

class Widget : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Widget"; }
  // Layout, drawing, touch and focus look for widgets up and down the tree every frame.
  static constexpr bool kMarksKind = true;
  using KindRoot = Widget;
  static void Bind(ClassBuilder<Widget>& b);
  const RectLayout& rect() const { return _rect; }
  void SetRect(const RectLayout& r) { _rect = r; }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  // Whether a touch on it stops there (a panel in front of the HUD takes the touch, so the
  // buttons behind it do not fire). A touch stopped on a widget goes to the nearest Button
  // or Joystick on it or above it, so an icon inside a button still presses the button.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

 protected:
  Widget() = default;
  RectLayout _rect;
  Color _color{};
  bool _raycastTarget = false;
};

}  // namespace ek
