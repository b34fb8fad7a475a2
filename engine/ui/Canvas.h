#pragma once
// Canvas: the root of a group of widgets. Screen space: laid out on a 1280x720 logical screen
// scaled to the window, anchored to its edges. World space: placed in the level at the
// object's transform (health bars, labels), 1 unit = 64 logical pixels, as a rectangle of
// `size` logical pixels centred there. See Layout.h for how widgets are placed.
#include "engine/scene/Component.h"

namespace ek {

enum class CanvasMode { Screen, World };

class Canvas final : public Component {
  EK_COMPONENT(Canvas)
 public:
  static void Bind(ClassBuilder<Canvas>& b);
  CanvasMode mode() const { return _mode; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  void SetMode(CanvasMode mode) { _mode = mode; }
  Vec2 size() const { return _size; }  // world space only: logical pixels
  void SetSize(Vec2 size) { _size = size; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasMode _mode = CanvasMode::Screen;
  int _sortingOrder = 0;
  Vec2 _size{128, 32};
};

// Where a widget sits: a rectangle relative to its parent's, in logical pixels. `anchor` is
// the point of the parent (0..1, from the bottom-left) that `offset` counts from; `pivot` is
// the point of the widget that sits there.
struct RectLayout {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{};
  Vec2 size{100, 100};
};

}  // namespace ek
