#pragma once
// WidgetRoster: the scene's enabled canvases and buttons, each told by the widget itself as it
// is enabled and disabled (which covers its object going active or inactive and its
// destruction). Drawing, touch and the keyboard focus start from these lists instead of looking
// at every object of the scene each frame. Canvases are kept in the scene's order of objects,
// which breaks their ties in drawing; buttons in the order they were enabled.
#include <vector>

#include "engine/scene/Scene.h"

namespace ek {

class Button;
class Canvas;

class WidgetRoster : public SceneSystem {
 public:
  explicit WidgetRoster(Scene& /*scene*/) {}

  void Add(Canvas& canvas);
  void Remove(const Canvas& canvas);
  void Add(Button& button);
  void Remove(const Button& button);

  const std::vector<Canvas*>& canvases() const { return _canvases; }
  const std::vector<Button*>& buttons() const { return _buttons; }

  // The scene's roster; null when no canvas or button was ever enabled in it.
  static const WidgetRoster* Of(const Scene& scene) { return scene.FindSystem<WidgetRoster>(); }

 private:
  std::vector<Canvas*> _canvases;
  std::vector<Button*> _buttons;
};

}  // namespace ek
