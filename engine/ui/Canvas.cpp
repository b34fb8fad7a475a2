#include "engine/ui/Canvas.h"

#include "engine/scene/Registry.h"
#include "engine/ui/WidgetRoster.h"

namespace ek {

void Canvas::Bind(ClassBuilder<Canvas>& b) {
  b.enumField("mode", &Canvas::_mode, {"screen", "world"});
  b.field("sortingOrder", &Canvas::_sortingOrder);
  b.field("size", &Canvas::_size);
}

// The roster holds only canvases that are drawn: enabled on an active object.
void Canvas::OnEnable() { scene().System<WidgetRoster>().Add(*this); }

void Canvas::OnDisable() { scene().System<WidgetRoster>().Remove(*this); }

EK_REGISTER(Canvas)

}  // namespace ek
