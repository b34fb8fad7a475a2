/*
 * Draws a debugging layer over the scene: collider shapes, body velocities, camera bounds, the
 * mean frame time and the fields of the object under the pointer. AddTo reads the scene and
 * appends commands to the draw list, with world positions turned into screen pixels by the given
 * view. The inspector goes the other way: the pointer becomes a world point, ObjectAt picks an
 * object there, and Describe lists its components through the registry. Drawing and picking share
 * OutlineOf, so the shape that is picked is the shape that is drawn. CountFrame has to be fed each
 * frame's duration for the frame time to mean anything.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

constexpr float kArrowSeconds = 0.25f;  // a velocity arrow reaches where the body is that much later
constexpr float kLabelMinWidth = 40;    // a shape narrower on screen gets no label
constexpr int kLabelSize = 14;
constexpr int kInspectorSize = 13;
constexpr float kInspectorLine = 15;
constexpr std::size_t kInspectorLines = 44;  // what the screen's height holds

void Line(DrawList& out, Vec2 a, Vec2 b, Color color) { out.AddLine(a, b, color); }

// Whether a box of the screen (corners x0,y0 to x1,y1) reaches onto it.
bool OnScreen(float x0, float y0, float x1, float y1) {
  return x1 >= 0 && y1 >= 0 && x0 <= kLogicalWidth && y0 <= kLogicalHeight;
}

// The part of the segment a-b on the screen (with a margin); false when none is.
bool ClipToScreen(Vec2& a, Vec2& b) {
  constexpr float kMargin = 8;
  const float lo[2] = {-kMargin, -kMargin}, hi[2] = {kLogicalWidth + kMargin, kLogicalHeight + kMargin};
  const float from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
  // t0..t1 is the stretch still on the screen, as fractions of a-b, and each axis can only shrink
  // it. From (-108, 100) to (892, 100) the x axis gives enter = 0.1 and leave = 1.396, so the
  // stretch is 0.1..1 and a moves to x = -8.
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    // A segment parallel to this axis's edges is wholly within them or wholly outside; dividing by
    // its zero delta would tell nothing.
    if (delta[axis] == 0) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
      continue;
    }
    float enter = (lo[axis] - from[axis]) / delta[axis], leave = (hi[axis] - from[axis]) / delta[axis];
    // A segment running towards smaller coordinates crosses the high edge first.
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter), t1 = std::min(t1, leave);
    if (t0 > t1) return false;
  }
  // Both ends are measured from the old a, which the next line overwrites.
  const Vec2 start = a;
  a = start + (b - start) * t0;
  b = start + (b - start) * t1;
  return true;
}

// A dashed line: dashes of 6 logical pixels with gaps of 4, only where it is on the screen.
void Dashed(DrawList& out, Vec2 a, Vec2 b, Color color) {
  // Clipping first bounds the loop below: an unbounded camera edge is 200000 units long, which at
  // 64 pixels per unit would be over a million dashes.
  if (!ClipToScreen(a, b)) return;
  const Vec2 d = b - a;
  const float length = d.Length();
  // Also keeps the division below away from a zero length.
  if (length < 1) return;
  const Vec2 step = d * (1.0f / length);
  // The last dash is cut at the end: a length of 23 gives 0-6, 10-16 and 20-23.
  for (float at = 0; at < length; at += 10) Line(out, a + step * at, a + step * std::min(at + 6, length), color);
}

void Label(DrawList& out, float x, float y, const std::string& text, Color color, int size = kLabelSize) {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.x = x, c.y = y, c.w = 600, c.h = static_cast<float>(size) + 4;
  c.color = color;
  c.text = text;
  c.fontSize = size;
  c.align = TextAlign::Left;
  c.outline = true;
  out.commands.push_back(std::move(c));
}

void Panel(DrawList& out, float x, float y, float w, float h) {
  DrawCommand c;
  c.kind = DrawKind::Rect;
  c.x = x, c.y = y, c.w = w, c.h = h;
  c.color = {0.05f, 0.05f, 0.08f, 0.72f};
  out.commands.push_back(std::move(c));
}

// No corners means a circle. For a polygon, each side crossed by a ray going right from p flips
// the answer, so an odd number of crossings is inside, for concave shapes too. The test on the y
// values comes first and rules out level sides, whose division would be by zero.
bool Inside(const ColliderOutline& o, Vec2 p) {
  if (o.corners.empty()) return (p - o.center).Length() <= o.radius;
  bool in = false;
  for (std::size_t i = 0, j = o.corners.size() - 1; i < o.corners.size(); j = i++) {
    const Vec2 a = o.corners[i], b = o.corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The shoelace sum gives twice the area, with a sign that depends on which way the corners run,
// hence the abs. A 2 by 1 box sums to 4 or -4 and returns 2.
float Area(const ColliderOutline& o) {
  if (o.corners.empty()) return 3.14159265f * o.radius * o.radius;
  float twice = 0;
  for (std::size_t i = 0, j = o.corners.size() - 1; i < o.corners.size(); j = i++)
    twice += o.corners[j].x * o.corners[i].y - o.corners[i].x * o.corners[j].y;
  return std::abs(twice) * 0.5f;
}

// An index outside the scene's list still gets a readable name, such as "layer 12".
std::string LayerName(const Scene& scene, int layer) {
  const auto& names = scene.layers();
  return layer >= 0 && layer < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(layer)]
                                                               : "layer " + std::to_string(layer);
}

std::string Fixed(float v, int digits = 2) {
  char s[32];
  std::snprintf(s, sizeof s, "%.*f", digits, static_cast<double>(v));
  return s;
}

}  // namespace

// The outline is in world units. Corners go through the object's full transform, so turns,
// mirroring and uneven scale show in them. Corners left empty mark a circle for Inside, Area and
// AddColliders.
ColliderOutline OutlineOf(const Collider2D& collider) {
  const Transform& t = collider.transform();
  auto world = [&](Vec2 local) { return t.TransformPoint({local.x, local.y, 0}).xy(); };
  ColliderOutline o;
  const Vec2 offset = collider.offset();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    const Vec2 h = box->size() * 0.5f;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
      o.corners.push_back(world(offset + corner));
  } else if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider)) {
    for (Vec2 p : polygon->points()) o.corners.push_back(world(offset + p));
  } else if (const auto* circle = dynamic_cast<const CircleCollider*>(&collider)) {
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    const Vec3 scale = t.lossyScale();
    o.center = world(offset);
    o.radius = std::abs(circle->radius()) * std::max(std::abs(scale.x), std::abs(scale.y));
  }
  return o;
}

Color LayerColor(int index) {
  static constexpr Color kPalette[] = {
      {1.00f, 1.00f, 1.00f, 1}, {0.35f, 1.00f, 0.35f, 1}, {0.30f, 0.75f, 1.00f, 1}, {1.00f, 0.35f, 0.30f, 1},
      {1.00f, 0.80f, 0.20f, 1}, {1.00f, 0.40f, 1.00f, 1}, {0.30f, 1.00f, 0.95f, 1}, {1.00f, 0.60f, 0.25f, 1},
      {0.70f, 0.55f, 1.00f, 1}, {0.75f, 1.00f, 0.40f, 1}};
  constexpr int n = static_cast<int>(std::size(kPalette));
  // In C++ the remainder of a negative number is negative, so n is added before the second one:
  // with ten colours, 12 gives 2 and -1 gives 9.
  return kPalette[((index % n) + n) % n];
}

// Each frame moves the mean a thirtieth of the way to its own duration: from 0.016 s, one frame of
// 0.316 s lifts it to 0.026 s. Durations of zero or less are ignored.
void DebugOverlay::CountFrame(float realSeconds) {
  if (realSeconds <= 0) return;
  // A running mean over about 30 frames: steady enough to read, quick to show a stall.
  _frameSeconds += (realSeconds - _frameSeconds) / 30.0f;
}

// Commands are appended in this order, so the inspector's panel and text come after the shapes in
// the list.
void DebugOverlay::AddTo(const Scene& scene, const ScreenView& view, DrawList& out) const {
  AddColliders(scene, view, out);
  AddVelocities(scene, view, out);
  AddCameraBounds(scene, view, out);
  AddFrameTime(out);
  AddInspector(scene, view, out);
}

void DebugOverlay::AddColliders(const Scene& scene, const ScreenView& view, DrawList& out) const {
  for (const Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
    if (!c->enabled()) continue;
    const ColliderOutline o = OutlineOf(*c);
    Color color = LayerColor(c->layer());
    if (c->isTrigger()) color.a = 0.85f;
    float left = 0, top = 0, width = 0;
    if (o.corners.empty()) {
      const Vec2 at = view.WorldToScreen({o.center.x, o.center.y, 0});
      const float r = o.radius * view.pixelsPerUnit;
      // Tested with the square around the circle, before any of its sides are worked out.
      if (!OnScreen(at.x - r, at.y - r, at.x + r, at.y + r)) continue;
      constexpr int kSides = 32;
      for (int i = 0; i < kSides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSides, a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
        const Vec2 p0 = at + Vec2{std::cos(a0), std::sin(a0)} * r, p1 = at + Vec2{std::cos(a1), std::sin(a1)} * r;
        // Skipping the odd sides leaves 16 of the 32 as dashes, so a trigger circle looks like the
        // dashed trigger polygons.
        if (c->isTrigger() && i % 2) continue;  // dashed
        Line(out, p0, p1, color);
      }
      left = at.x - r, top = at.y - r, width = 2 * r;
    } else {
      std::vector<Vec2> screen;
      for (Vec2 p : o.corners) screen.push_back(view.WorldToScreen({p.x, p.y, 0}));
      if (screen.empty()) continue;
      float x0 = screen.front().x, y0 = screen.front().y, x1 = x0, y1 = y0;
      for (Vec2 p : screen) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      if (!OnScreen(x0, y0, x1, y1)) continue;  // a level's far colliders cost nothing
      float right = screen.front().x;
      left = right, top = screen.front().y;
      for (std::size_t i = 0; i < screen.size(); ++i) {
        const Vec2 a = screen[i], b = screen[(i + 1) % screen.size()];
        if (c->isTrigger()) Dashed(out, a, b, color);
        else Line(out, a, b, color);
        left = std::min(left, a.x), right = std::max(right, a.x), top = std::min(top, a.y);
      }
      width = right - left;
    }
    // Measured in screen pixels, so it depends on the zoom: at 64 pixels per unit a box 0.5 units
    // wide (32 pixels) has no label, one of 1 unit has.
    if (width >= kLabelMinWidth)
      Label(out, left + 3, top + 2, LayerName(scene, c->layer()) + (c->isTrigger() ? " (trigger)" : ""), color);
  }
}

void DebugOverlay::AddVelocities(const Scene& scene, const ScreenView& view, DrawList& out) const {
  const Color color{1, 1, 0.3f, 1};
  for (const Body* b : scene.FindObjectsOfType<Body>()) {
    if (!b->enabled() || b->bodyType() == BodyType::Static) continue;
    const Vec2 v = b->velocity();
    // Bodies at or near rest get neither arrow nor label, which would only clutter the view.
    if (v.Length() < 0.05f) continue;
    const Vec3 p = b->transform().position();
    const Vec2 from = view.WorldToScreen(p);
    // A body moving at 4 units/s gets an arrow 1 unit long, 64 pixels at 64 pixels per unit.
    const Vec2 to = view.WorldToScreen({p.x + v.x * kArrowSeconds, p.y + v.y * kArrowSeconds, 0});
    Line(out, from, to, color);
    // The head: two strokes back from the tip, a quarter turn apart.
    const Vec2 d = to - from;
    const float length = d.Length();
    // A shorter arrow has no room for a head, and a zero length would divide by zero.
    if (length >= 4) {
      // Points 8 pixels back along the shaft; each stroke adds half of that sideways. For an arrow
      // pointing right, back is (-8, 0) and the strokes are (-8, -4) and (-8, 4).
      const Vec2 back = d * (-8.0f / length);
      Line(out, to, to + Vec2{back.x - back.y * 0.5f, back.y + back.x * 0.5f}, color);
      Line(out, to, to + Vec2{back.x + back.y * 0.5f, back.y - back.x * 0.5f}, color);
    }
    Label(out, to.x + 4, to.y - 8, "(" + Fixed(v.x, 1) + ", " + Fixed(v.y, 1) + ")", color);
  }
}

// Draws min..max as a dashed frame. The camera's targetClearance may take the view past this
// frame, so seeing beyond it is no sign of wrong bounds.
void DebugOverlay::AddCameraBounds(const Scene& scene, const ScreenView& view, DrawList& out) const {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return;
  const Color color{1, 0.55f, 0.1f, 1};
  // The same rule as Camera::Clamped: an axis is bounded when its max is above its min.
  const bool boundedX = camera->max.x > camera->min.x, boundedY = camera->max.y > camera->min.y;
  if (!boundedX && !boundedY) return;
  // What the view may show: its edges stay inside min..max (an unbounded axis reaches far).
  const float far = 1e5f;
  const float x0 = boundedX ? camera->min.x : -far, x1 = boundedX ? camera->max.x : far;
  const float y0 = boundedY ? camera->min.y : -far, y1 = boundedY ? camera->max.y : far;
  // World y runs up and screen y down, so the top-left corner comes from x0 with y1 and the
  // bottom-right from x1 with y0.
  const Vec2 a = view.WorldToScreen({x0, y1, 0}), b = view.WorldToScreen({x1, y0, 0});
  Dashed(out, {a.x, a.y}, {b.x, a.y}, color);
  Dashed(out, {b.x, a.y}, {b.x, b.y}, color);
  Dashed(out, {b.x, b.y}, {a.x, b.y}, color);
  Dashed(out, {a.x, b.y}, {a.x, a.y}, color);
  // Named inside its bottom-left corner, when that corner is on the screen.
  if (a.x >= 0 && a.x < kLogicalWidth - 100 && b.y > 20 && b.y <= kLogicalHeight)
    Label(out, a.x + 4, b.y - 20, "camera bounds", color);
}

void DebugOverlay::AddFrameTime(DrawList& out) const {
  const float ms = _frameSeconds * 1000;
  // Derived from the mean duration, so 0.020 s shows as 20.0 ms and 50 fps; with no time counted
  // it shows 0 instead of dividing by zero.
  const float fps = _frameSeconds > 0 ? 1 / _frameSeconds : 0;
  // Under the middle of the HUD's top row, where levels keep nothing.
  const float x = kLogicalWidth * 0.5f - 85, y = 84;
  Panel(out, x, y, 170, 24);
  Label(out, x + 6, y + 2, Fixed(ms, 1) + " ms  " + Fixed(fps, 0) + " fps", {1, 1, 1, 1}, 16);
}

void DebugOverlay::AddInspector(const Scene& scene, const ScreenView& view, DrawList& out) const {
  // Without a pointer position there is nothing to inspect.
  if (!pointer) return;
  const GameObject* g = ObjectAt(scene, view.ScreenToWorld(*pointer));
  if (!g) return;
  std::vector<std::string> lines = Describe(*g);
  // The last line kept gives way to the dots: of 60 lines, 43 are shown, then "...".
  if (lines.size() > kInspectorLines) {
    lines.resize(kInspectorLines);
    lines.back() = "...";
  }
  const float h = static_cast<float>(lines.size()) * kInspectorLine + 8;
  // With this width a pointer at x = 800 has the panel on its right, from 816; at x = 1000 it
  // would not fit, so it goes left, from 604.
  const float w = 380;
  // Beside the pointer, on the side with room.
  const float x = pointer->x + w + 20 < kLogicalWidth ? pointer->x + 16 : pointer->x - w - 16;
  // Centred on the pointer, then kept on the screen. The inner max keeps the upper limit from
  // falling below 40, which std::clamp requires. A full 44 lines make h = 668, so y stays within
  // 40..52.
  const float y = std::clamp(pointer->y - h * 0.5f, 40.0f, std::max(40.0f, kLogicalHeight - h));
  Panel(out, x, y, w, h);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Relies on Describe starting field lines with spaces and the object and component lines
    // without; front() needs each line to be non-empty.
    const bool heading = i == 0 || lines[i].front() != ' ';
    Label(out, x + 6, y + 4 + static_cast<float>(i) * kInspectorLine, lines[i],
          heading ? Color{1, 0.85f, 0.4f, 1} : Color{0.92f, 0.92f, 0.92f, 1}, kInspectorSize);
  }
}

// Among the enabled colliders around the point the smallest wins, so a small object inside a large
// trigger area can still be picked; on equal areas the first found stays. Sprites are looked at
// only when no collider matches.
GameObject* DebugOverlay::ObjectAt(const Scene& scene, Vec2 world) {
  GameObject* best = nullptr;
  float bestArea = 0;
  for (const Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
    if (!c->enabled()) continue;
    const ColliderOutline o = OutlineOf(*c);
    if (!Inside(o, world)) continue;
    const float area = Area(o);
    if (!best || area < bestArea) best = &c->gameObject(), bestArea = area;
  }
  if (best) return best;
  // The reach in world units for objects without a collider under the point. It shrinks to each
  // closer sprite's distance, so the nearest position wins; the sprite's drawn size plays no part.
  float nearest = 0.5f;
  for (const SpriteRenderer* s : scene.FindObjectsOfType<SpriteRenderer>()) {
    const float d = (s->transform().position().xy() - world).Length();
    if (d <= nearest) best = &s->gameObject(), nearest = d;
  }
  return best;
}

// The first line is the object's path and position; after it each component gives its type name,
// then one indented line per readable field. AddInspector tells headings from fields by that
// indent.
std::vector<std::string> DebugOverlay::Describe(const GameObject& object) {
  const Vec3 p = object.transform().position();
  std::vector<std::string> lines{object.Path() + "  (" + Fixed(p.x) + ", " + Fixed(p.y) + ")"};
  for (const auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    lines.emplace_back(c->TypeName());
    const ClassInfo* info = Registry::Get().Of(*c);
    // A type the registry does not know is listed by its name alone.
    if (!info) continue;
    for (const FieldInfo* f : info->AllFields()) {
      // A field without a getter has no value to print.
      if (!f->get) continue;
      lines.push_back("  " + f->name + " = " + f->get(*c).ToString());
    }
  }
  return lines;
}

}  // namespace ek
