#pragma once
// Widget: a component laid out in a Canvas. Text, Image and Button derive from it.
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace ek {

class Widget : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Widget"; }
  static void Bind(ClassBuilder<Widget>& b);
  const RectLayout& rect() const { return _rect; }
  void SetRect(const RectLayout& r) { _rect = r; }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }

 protected:
  Widget() = default;
  RectLayout _rect;
  Color _color{};
};

}  // namespace ek
