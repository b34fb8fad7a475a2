/*
 * Registers Canvas and its bindable fields; the mode names follow the order of CanvasMode.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/Registry.h"

namespace ek {

void Canvas::Bind(ClassBuilder<Canvas>& b) {
  b.enumField("mode", &Canvas::_mode, {"screen", "world"});
  b.field("sortingOrder", &Canvas::_sortingOrder);
  b.field("size", &Canvas::_size);
}

EK_REGISTER(Canvas)

}  // namespace ek
