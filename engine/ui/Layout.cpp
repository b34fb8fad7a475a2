/*
 * Resolves widget rectangles by climbing the hierarchy, and lists widgets in the order they are
 * drawn. ResolveUp asks ParentUpRect for the enclosing rectangle, which calls ResolveUp again for
 * a widget above, until a canvas or the whole screen ends the climb. Nothing is cached, so each
 * query reflects the current transforms and view. Hit tests use the same rectangles as drawing, so
 * the two agree for the same view.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoster.h"

namespace ek {

namespace {

// Layout runs with y up (as RectLayout counts) and flips to y down once, at the end.
struct UpRect {
  Vec2 min;      // bottom-left corner, logical pixels, y up
  Vec2 size;
  Vec2 scale{1, 1};  // accumulated scale of the widgets above
};

ScreenRect ToScreen(const UpRect& r) {
  return {r.min.x, kLogicalHeight - (r.min.y + r.size.y), r.size.x, r.size.y};
}

UpRect CanvasUpRect(const Canvas& canvas, const ScreenView& view) {
  if (canvas.mode() == CanvasMode::Screen) return {{0, 0}, {kLogicalWidth, kLogicalHeight}};
  // World UI zooms with the camera.
  const float zoom = view.pixelsPerUnit / kPixelsPerUnit;
  const Vec2 centreDown = view.WorldToScreen(canvas.transform().position());
  const Vec2 centre{centreDown.x, kLogicalHeight - centreDown.y};
  // At 32 pixels per unit the zoom is 0.5, so a 200x100 canvas covers 100x50; the zoom is also
  // passed on as scale for the widgets inside.
  const Vec2 size = canvas.size() * zoom;
  return {centre - size * 0.5f, size, {zoom, zoom}};
}

// The rectangle that `object`'s widget is laid out in: the nearest widget above it, or its
// canvas, or the whole screen.
UpRect ParentUpRect(const GameObject& object, const ScreenView& view);

UpRect ResolveUp(const Widget& widget, const ScreenView& view) {
  const UpRect parent = ParentUpRect(widget.gameObject(), view);
  const RectLayout& r = widget.rect();
  const Vec3 local = widget.transform().localScale();
  // A negative scale, as used to mirror an object, must not give a negative size, hence the
  // absolute value.
  const Vec2 scale{parent.scale.x * std::fabs(local.x), parent.scale.y * std::fabs(local.y)};
  const Vec2 anchorPoint{parent.min.x + r.anchor.x * parent.size.x, parent.min.y + r.anchor.y * parent.size.y};
  // The offset takes the parent's scale only, so scaling a widget resizes it about its pivot
  // without moving that pivot. Example: a 200x100 widget with anchor and pivot (1, 1) and offset
  // (-20, -20) on the whole screen has its pivot at (1260, 700) and its min at (1060, 600); after
  // the flip its top is at y = 20.
  const Vec2 pivotPoint{anchorPoint.x + r.offset.x * parent.scale.x, anchorPoint.y + r.offset.y * parent.scale.y};
  const Vec2 size{r.size.x * scale.x, r.size.y * scale.y};
  return {{pivotPoint.x - r.pivot.x * size.x, pivotPoint.y - r.pivot.y * size.y}, size, scale};
}

UpRect ParentUpRect(const GameObject& object, const ScreenView& view) {
  // A widget on the canvas's own object is laid out in that canvas, not in whatever lies above it.
  if (const Canvas* own = object.GetComponent<Canvas>()) return CanvasUpRect(*own, view);
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& above = t->gameObject();
    if (const Widget* w = above.GetComponent<Widget>()) return ResolveUp(*w, view);
    if (const Canvas* c = above.GetComponent<Canvas>()) return CanvasUpRect(*c, view);
  }
  return {{0, 0}, {kLogicalWidth, kLogicalHeight}};
}

void CollectWidgets(const GameObject& object, bool isCanvasRoot, std::vector<Widget*>& out) {
  // An inactive object drops its whole subtree, while a disabled widget is left out alone and its
  // children are still collected.
  if (!object.activeInHierarchy()) return;
  // A nested canvas is drawn in its own turn.
  if (!isCanvasRoot && object.GetComponent<Canvas>()) return;
  for (Widget* w : object.GetComponents<Widget>())
    if (w->enabled()) out.push_back(w);
  for (const Transform* child : object.transform().children()) CollectWidgets(child->gameObject(), false, out);
}

}  // namespace

Vec2 ScreenView::WorldToScreen(Vec3 world) const {
  return {kLogicalWidth * 0.5f + (world.x - cameraCenter.x) * pixelsPerUnit,
          kLogicalHeight * 0.5f - (world.y - cameraCenter.y) * pixelsPerUnit};
}

Vec2 ScreenView::ScreenToWorld(Vec2 screen) const {
  // Without a usable zoom the division is skipped and the camera's centre is returned.
  if (pixelsPerUnit <= 0) return cameraCenter;
  return {cameraCenter.x + (screen.x - kLogicalWidth * 0.5f) / pixelsPerUnit,
          cameraCenter.y - (screen.y - kLogicalHeight * 0.5f) / pixelsPerUnit};
}

Canvas* CanvasOf(const Component& component) { return component.GetComponentInParent<Canvas>(); }

ScreenRect CanvasRect(const Canvas& canvas, const ScreenView& view) { return ToScreen(CanvasUpRect(canvas, view)); }

ScreenRect WidgetRect(const Widget& widget, const ScreenView& view) { return ToScreen(ResolveUp(widget, view)); }

bool HitTest(const Widget& widget, Vec2 screenPoint, const ScreenView& view) {
  if (!widget.isActiveAndEnabled()) return false;
  ScreenRect rect = WidgetRect(widget, view);
  // Negative padding counts as 0, so it cannot shrink the button's touch area.
  if (const auto* button = dynamic_cast<const Button*>(&widget)) rect = rect.Expanded(std::max(0.0f, button->touchPadding()));
  return rect.Contains(screenPoint);
}

std::vector<Widget*> WidgetsInDrawOrder(const Scene& scene) {
  const WidgetRoster* roster = WidgetRoster::Of(scene);
  if (!roster) return {};
  std::vector<Canvas*> canvases = roster->canvases();
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    const bool aScreen = a->mode() == CanvasMode::Screen, bScreen = b->mode() == CanvasMode::Screen;
    // The canvas kind outranks sortingOrder: a world canvas of order 10 still comes before a
    // screen canvas of order 0.
    if (aScreen != bScreen) return !aScreen;
    return a->sortingOrder() < b->sortingOrder();
  });
  std::vector<Widget*> out;
  for (const Canvas* c : canvases) CollectWidgets(c->gameObject(), true, out);
  return out;
}

}  // namespace ek
