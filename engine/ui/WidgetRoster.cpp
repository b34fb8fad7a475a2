#include "engine/ui/WidgetRoster.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace ek {

void WidgetRoster::Add(Canvas& canvas) {
  // After every canvas of an object made before it or of the same object: the scene's order.
  const auto at = std::upper_bound(_canvases.begin(), _canvases.end(), canvas.gameObject().id(),
                                   [](std::uint64_t id, const Canvas* c) { return id < c->gameObject().id(); });
  _canvases.insert(at, &canvas);
}

void WidgetRoster::Remove(const Canvas& canvas) { std::erase(_canvases, &canvas); }

void WidgetRoster::Add(Button& button) { _buttons.push_back(&button); }

void WidgetRoster::Remove(const Button& button) { std::erase(_buttons, &button); }

}  // namespace ek
