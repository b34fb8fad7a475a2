/*
 * Draws a whole level into one PNG. SavePreview loads the scene into an engine of its own and runs
 * a single frame, then measures the level, picks a scale that keeps the picture within the size
 * limits, and has the world drawn with trigger areas and routes on top. The routes are gathered
 * once and used twice, for the measuring and for the drawing. Everything is read from the live
 * scene, so the engine must exist until the picture is saved.
 */
#include "app/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/ExitCode.h"
#include "app/ScenarioScript.h"
#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

namespace {

using namespace exit_code;

constexpr int kMaxWidth = 8192, kMaxHeight = 4096;  // pixels: a picture any viewer opens
constexpr float kMargin = 1;                        // units of room around the level
const Color kRoute{1, 0.3f, 0.2f, 1};

// Starts inside out, so the first Add sets all four sides without a special case, and empty()
// holds until then. A single point already counts as not empty, since x1 then equals x0.
struct WorldBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  bool empty() const { return x1 < x0; }
};

// Each walker's patrol points (a `_movePoint` list of transforms), in the order it walks them.
std::vector<std::vector<Vec3>> Routes(const Scene& scene) {
  std::vector<std::vector<Vec3>> routes;
  for (const auto& object : scene.objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    for (const auto& c : object->components()) {
      // The field is looked up by name on every component, so any type that has a `_movePoint`
      // list gets a route. A component without the field, or with another kind of value in it, is
      // passed over.
      const std::optional<Value> points = Registry::GetField(*c, "_movePoint");
      const ValueList* list = points ? points->get<ValueList>() : nullptr;
      if (!list || list->empty()) continue;
      std::vector<Vec3> route;
      // Entries that are not transforms, or are null, are left out, and the remaining points keep
      // their order.
      for (const Value& v : *list)
        if (Transform* const* t = v.get<Transform*>(); t && *t) route.push_back((*t)->position());
      if (!route.empty()) routes.push_back(std::move(route));
    }
  }
  return routes;
}

// What the level spans: its terrain, colliders, sprites and walkers' routes.
WorldBox LevelBox(const Scene& scene, const std::vector<std::vector<Vec3>>& routes) {
  WorldBox box;
  for (const auto& route : routes)
    for (Vec3 p : route) box.Add(p.xy());
  for (const TileMap* m : scene.FindObjectsOfType<TileMap>()) {
    if (!m->loaded()) continue;
    // Two opposite corners are enough, whichever way the rows run, because Add takes minimum and
    // maximum on each axis.
    box.Add(m->TileCorner(0, 0));
    box.Add(m->TileCorner(m->data().width, m->data().height));
  }
  for (const Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
    const ColliderOutline o = OutlineOf(*c);
    for (Vec2 p : o.corners) box.Add(p);
    // An outline without corners is a circle, here and in AddTriggers; the two added points are
    // the corners of the square around it.
    if (o.corners.empty()) box.Add(o.center - Vec2{o.radius, o.radius}), box.Add(o.center + Vec2{o.radius, o.radius});
  }
  // Only the object's position counts, not the size of its picture.
  for (const SpriteRenderer* s : scene.FindObjectsOfType<SpriteRenderer>()) box.Add(s->transform().position().xy());
  return box;
}

void Line(DrawList& out, Vec2 a, Vec2 b, Color color) { out.AddLine(a, b, color); }

void Outline(DrawList& out, const std::vector<Vec2>& screen, Color color) {
  // The remainder closes the shape: with 4 points the last line runs from 3 back to 0. Two points
  // give the same line there and back, and an empty list never reaches the division.
  for (std::size_t i = 0; i < screen.size(); ++i) Line(out, screen[i], screen[(i + 1) % screen.size()], color);
}

// Trigger areas in their layer's colour.
void AddTriggers(const Scene& scene, const ScreenView& view, DrawList& out) {
  for (const Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
    if (!c->isTrigger()) continue;
    const ColliderOutline o = OutlineOf(*c);
    std::vector<Vec2> screen;
    if (o.corners.empty()) {
      // A circle becomes 24 straight sides, one every 15 degrees; i = 6 is a quarter turn.
      for (int i = 0; i < 24; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 24;
        screen.push_back(view.WorldToScreen({o.center.x + std::cos(a) * o.radius, o.center.y + std::sin(a) * o.radius, 0}));
      }
    } else {
      for (Vec2 p : o.corners) screen.push_back(view.WorldToScreen({p.x, p.y, 0}));
    }
    Outline(out, screen, LayerColor(c->layer()));
  }
}

// Each route joined in the order it is walked (back to the first), with a mark on every point.
void AddRoutes(const std::vector<std::vector<Vec3>>& routes, const ScreenView& view, DrawList& out) {
  for (const auto& route : routes) {
    std::vector<Vec2> screen;
    for (Vec3 p : route) screen.push_back(view.WorldToScreen(p));
    if (screen.size() > 1) Outline(out, screen, kRoute);
    // The mark is a square of 6 by 6 in screen coordinates, so it keeps its size at any scale. It
    // is also all that a route with a single point shows.
    for (Vec2 p : screen) Outline(out, {{p.x - 3, p.y - 3}, {p.x + 3, p.y - 3}, {p.x + 3, p.y + 3}, {p.x - 3, p.y + 3}}, kRoute);
  }
}

}  // namespace

int SavePreview(const PreviewOptions& o, std::ostream& out, std::ostream& err) {
  auto wrong = [&](const std::string& problem) {
    err << "emberknight: " << problem << "\n";
    return kWrongCommandLine;
  };
  std::string error;
  if (!CanWriteFile(o.out, &error)) return wrong("preview: " + error);
  auto source = OpenScenes(o.data, o.scene, &error);
  if (!source) return wrong(error);
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = o.data;
  // A store in memory keeps the preview away from the player's saved game.
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  engine.scenes().SetSource(std::move(source));
  if (!engine.scenes().LoadScene(o.scene, &error)) {
    err << "emberknight: scene " << o.scene << " refused:\n" << error << "\n";
    return kFailed;
  }
  engine.Frame(ScenarioScript::kFrame);  // every Start has run: maps have placed their objects
  const Scene& scene = *engine.activeScene();
  const auto routes = Routes(scene);
  WorldBox box = LevelBox(scene, routes);
  // A level with nothing to measure still gets a picture: 20 by 10 units, with margins 22 by 12,
  // which at 16 pixels per unit makes 352 by 192 pixels.
  if (box.empty()) box.Add({-10, -5}), box.Add({10, 5});
  // The margins make both spans at least 2 units, so the divisions below cannot meet a zero even
  // if the level is a single point.
  const float spanX = box.x1 - box.x0 + 2 * kMargin, spanY = box.y1 - box.y0 + 2 * kMargin;
  // The smallest of three scales wins: the one asked for and the two that just fit the limits. A
  // span of 1024 by 40 units allows 8192 / 1024 = 8 across and 4096 / 40 = 102.4 down, so a
  // request for 16 is lowered to 8. Both axes share the result, which keeps the proportions.
  const float ppu = std::min({o.pixelsPerUnit, kMaxWidth / spanX, kMaxHeight / spanY});
  // Rounded up, so a last partial pixel of the level is not cut off.
  const int width = std::max(1, static_cast<int>(std::ceil(spanX * ppu)));
  const int height = std::max(1, static_cast<int>(std::ceil(spanY * ppu)));

  sdl::SoftwareFrame frame(o.data);
  // Routes are added after the trigger areas, so they lie on top where the two cross.
  auto addOver = [&](const ScreenView& view, DrawList& list) {
    AddTriggers(scene, view, list);
    AddRoutes(routes, view, list);
  };
  // The picture is anchored at the box's smallest x and largest y, each moved out by the margin.
  if (!sdl::SaveWorldPicture(frame, scene, {box.x0 - kMargin, box.y1 + kMargin}, ppu, width, height, addOver, o.out,
                             &error))
    return wrong(error);
  out << o.out << ": " << width << "x" << height << " pixels, " << ppu << " per unit\n";
  return kOk;
}

}  // namespace ek
