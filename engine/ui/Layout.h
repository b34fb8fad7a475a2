#pragma once
// Layout: where a widget sits on the logical screen, and whether a point touches it.
//
// The logical screen is 1280x720 pixels, scaled to the window (letterboxed). Results here
// are in logical-screen pixels for drawing: the origin is the TOP-LEFT corner and y grows
// DOWNWARD. (RectLayout itself counts anchors, pivots and offsets from the bottom-left with
// y up, as a level designer thinks of a panel; this file does the flip.)
//
// A widget's rectangle is resolved from its RectLayout inside its parent's rectangle: the
// parent is the nearest ancestor object with a Widget, or the Canvas the widget belongs to.
// Objects without a Widget between them are skipped. The object's local scale (x, y) scales
// the widget's size about its pivot and everything laid out inside it.
//   - A screen-space canvas covers the whole logical screen.
//   - A world-space canvas is a rectangle of its `size` (logical pixels) centred on its
//     transform's world position, 64 logical pixels per world unit, placed through the view.
//   - A widget with no canvas above it is laid out on the whole screen (but it is neither
//     drawn nor touched: only canvases are).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace ek {

class Canvas;
class Component;
class Scene;
class Widget;

constexpr float kLogicalWidth = 1280;
constexpr float kLogicalHeight = 720;
constexpr float kPixelsPerUnit = 64;

// A rectangle on the logical screen: (x, y) is its top-left corner, y grows downward.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges included.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  ScreenRect Expanded(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  bool operator==(const ScreenRect&) const = default;
};

// How the world maps to the logical screen: the world point at the screen's centre and the
// zoom. The renderer keeps one up to date from the main camera.
struct ScreenView {
  Vec2 cameraCenter{};
  float pixelsPerUnit = kPixelsPerUnit;
  Vec2 WorldToScreen(Vec3 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
};

// The canvas a widget belongs to: on its own object or the nearest ancestor; null for none.
Canvas* CanvasOf(const Component& component);

// The canvas's rectangle on the logical screen.
ScreenRect CanvasRect(const Canvas& canvas, const ScreenView& view = {});

// The widget's rectangle on the logical screen.
ScreenRect WidgetRect(const Widget& widget, const ScreenView& view = {});

// Whether a point of the logical screen (y down) touches the widget: inside its rectangle,
// grown by a Button's touch padding. A widget that is inactive or disabled is never hit.
bool HitTest(const Widget& widget, Vec2 screenPoint, const ScreenView& view = {});

// Every active, enabled widget of the enabled canvases of the scene, back to front, as it is drawn: world-space
// canvases first, then screen-space ones; canvases of one kind by `sortingOrder` (ties keep
// scene order); inside a canvas parents before children, children in their order. The
// renderer draws in this order and the pointer router hit-tests in its reverse, so what
// looks topmost takes the touch.
std::vector<Widget*> WidgetsInDrawOrder(const Scene& scene);

}  // namespace ek
