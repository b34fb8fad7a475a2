#include "engine/data/MapPlacements.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/base/LevelLimits.h"
#include "engine/data/CloseNames.h"
#include "engine/data/LevelJson.h"
#include "engine/data/LevelLoader.h"
#include "engine/scene/Registry.h"

namespace ek {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSpawnClass = "Spawn";
constexpr const char* kKnightName = "Player";

std::string InQuotes(const std::string& s) { return "\"" + s + "\""; }

// ---- limits ------------------------------------------------------------------------------

// The scene objects one copy of a definition builds.
std::size_t ObjectsOf(const ObjectDef& def) {
  std::size_t count = 0;
  std::vector<const ObjectDef*> stack{&def};
  while (!stack.empty()) {
    const ObjectDef* o = stack.back();
    stack.pop_back();
    ++count;
    for (const ObjectDef& child : o->children) stack.push_back(&child);
  }
  return count;
}

// What the copies a map places build together, held to kMaxMapBuiltObjects.
class PlacedBudget {
 public:
  // False, once, when `def` is one copy too many.
  bool Take(const ObjectDef& def, std::string& problem) {
    _objects += ObjectsOf(def);
    if (_objects <= level::kMaxMapBuiltObjects || _told) return true;
    _told = true;
    problem = "its prefabs build more than the " + std::to_string(level::kMaxMapBuiltObjects) +
              " scene objects a map may place";
    return false;
  }
  bool over() const { return _objects > level::kMaxMapBuiltObjects; }

 private:
  std::size_t _objects = 0;
  bool _told = false;
};

// The tiles of every map a scene's TileMaps hold, each copy its own.
std::string SceneTilesProblem(const SceneDef& scene, std::size_t tiles) {
  if (tiles <= level::kMaxMapBuiltTiles) return {};
  return scene.file + ": its TileMaps hold more than the " + std::to_string(level::kMaxMapBuiltTiles) +
         " tiles a scene's maps may hold together";
}

// Where a copy goes for a map object: its centre (as Tiled draws it), a point's point.
Vec2 ObjectCentre(const MapObject& o) {
  Vec2 half{o.width * 0.5f, o.height * 0.5f};
  if (o.gid) half.y = -half.y;  // a tile object hangs up from its bottom-left corner
  const float r = o.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {o.x + half.x * c - half.y * s, o.y + half.x * s + half.y * c};
}

// The component of `type` in a copy: on its root first, else the only one below.
ComponentDef* OverrideTarget(ObjectDef& root, const std::string& type) {
  for (ComponentDef& c : root.components)
    if (c.info && c.info->IsA(type)) return &c;
  ComponentDef* found = nullptr;
  int count = 0;
  std::vector<ObjectDef*> stack;
  for (ObjectDef& child : root.children) stack.push_back(&child);
  while (!stack.empty()) {
    ObjectDef* o = stack.back();
    stack.pop_back();
    for (ComponentDef& c : o->components)
      if (c.info && c.info->IsA(type) && count++ == 0) found = &c;
    for (ObjectDef& child : o->children) stack.push_back(&child);
  }
  return count == 1 ? found : nullptr;
}

bool HasComponent(const ObjectDef& o, const std::string& type) {
  return std::any_of(o.components.begin(), o.components.end(),
                     [&](const ComponentDef& c) { return c.info && c.info->IsA(type); });
}

// "EnemyMover._movePoint[2]": the component, the field and the place in a list (0 for none).
struct PropertyKey {
  std::string type, field;
  int index = 0;
};

std::optional<PropertyKey> ParseKey(const std::string& key, const std::string& ownClass) {
  PropertyKey k;
  std::string rest = key;
  if (const auto dot = key.find('.'); dot != std::string::npos) {
    if (dot == 0 || dot + 1 == key.size()) return std::nullopt;
    k.type = key.substr(0, dot);
    rest = key.substr(dot + 1);
  } else if (ownClass.empty()) {
    return std::nullopt;  // a note of the designer's: only "Type.field" sets a copy's fields
  } else {
    k.type = ownClass;
  }
  if (const auto open = rest.find('['); open != std::string::npos && rest.back() == ']') {
    const std::string number = rest.substr(open + 1, rest.size() - open - 2);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || n < 1 || n > 1000) return std::nullopt;
    k.index = static_cast<int>(n);
    rest = rest.substr(0, open);
  }
  if (rest.empty()) return std::nullopt;
  k.field = rest;
  return k;
}

// A map property's text as a value of `type` (numbers, text, bools and a choice's names);
// false when it does not read as one.
bool MapValue(const std::string& text, const FieldType& type, Value& out) {
  char* end = nullptr;
  switch (type.kind) {
    case FieldKind::Bool:
      if (text != "true" && text != "false") return false;
      out = Value(text == "true");
      return true;
    case FieldKind::Int: {
      const long long v = std::strtoll(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
      out = Value(static_cast<int>(v));
      return true;
    }
    case FieldKind::Float: {
      const float v = std::strtof(text.c_str(), &end);
      if (text.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > level::kMaxFieldNumber) return false;
      out = Value(v);
      return true;
    }
    case FieldKind::String:
      out = Value(text);
      return true;
    case FieldKind::Enum: {
      auto it = std::find(type.enumNames.begin(), type.enumNames.end(), text);
      if (it == type.enumNames.end()) return false;
      out = Value(static_cast<int>(it - type.enumNames.begin()));
      return true;
    }
    default:
      return false;
  }
}

// One map object as the scene gets it.
struct Entry {
  const MapObject* source = nullptr;
  std::optional<std::size_t> made;  // its object among the placed ones; none for a bare shape
  std::string ownClass;             // a component class's object sets that class's fields unprefixed
  bool refused = false;             // reported already: references to it say nothing more
};

// A reference property waiting for every object to be made (its target may come later).
struct PendingRef {
  std::size_t entry;      // the object whose field it sets
  ComponentDef* component;
  const FieldInfo* info;
  std::string key;        // the property, for messages
  std::vector<std::pair<int, int>> targets;  // (place in the list, object id)
};

class Placer {
 public:
  Placer(const TileMapData& map, const MapFrame& frame, LevelLoader& loader, SceneDef& scene,
         std::vector<std::string>& errors, bool alone)
      : _map(map), _frame(frame), _loader(loader), _scene(scene), _errors(errors), _alone(alone),
        _shown(level::BaseName(loader.dataDir()) + "/" + map.file) {}

  void Run() {
    for (const MapObject& o : _map.objects) Make(o);
    for (std::size_t i = 0; i < _entries.size(); ++i)
      if (_entries[i].made) Properties(i);
    ResolveReferences();
    for (ObjectDef& o : _made) _scene.objects.push_back(std::move(o));
    PlaceKnight();
  }

 private:
  // "layer "Objects", object "Gate" (id 3)": which object of the map.
  std::string Spot(const MapObject& o) const {
    const std::string what = o.name.empty() ? "object " + std::to_string(o.id)
                                            : "object " + InQuotes(o.name) + " (id " + std::to_string(o.id) + ")";
    return "layer " + InQuotes(_map.layers[o.layerIndex].name) + ", " + what;
  }
  std::string Who(const MapObject& o) const { return _shown + ": " + Spot(o); }
  void Fail(const MapObject& o, const std::string& problem) { _errors.push_back(Who(o) + ": " + problem); }

  Vec2 World(Vec2 pixels, const MapObject& o) const {
    const Vec2 p = pixels + _map.layers[o.layerIndex].offset;
    return {_frame.origin.x + p.x * _frame.unitsPerPixel, _frame.origin.y - p.y * _frame.unitsPerPixel};
  }

  bool Flipped(const MapObject& o) const {
    auto it = o.properties.find("flip");
    return (it != o.properties.end() && it->second == "true") || (o.gid & kTileFlipX) != 0;
  }

  // Whether the object and every corner of its shape lie where a level can be.
  bool InRange(const MapObject& o) const {
    auto fits = [](Vec2 p) {
      return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= level::kMaxCoordinate &&
             std::fabs(p.y) <= level::kMaxCoordinate;
    };
    if (!fits(World(ObjectCentre(o), o)) || !(std::fabs(o.rotation) <= level::kMaxCoordinate)) return false;
    return std::all_of(o.shape.points.begin(), o.shape.points.end(),
                       [&](Vec2 p) { return fits(World({o.x + p.x, o.y + p.y}, o)); });
  }

  void Make(const MapObject& o) {
    Entry e{&o, std::nullopt, {}};
    if (!InRange(o)) {
      Fail(o, "lies beyond " + std::to_string(static_cast<int>(level::kMaxCoordinate)) +
                  " units from the world's origin, or turns further than that many degrees");
      e.refused = true;
    } else if (!o.prefab.empty()) {
      e.made = FromPrefab(o);
      e.refused = !e.made;
    } else if (o.cls == kSpawnClass) {
      if (_spawn) Fail(o, "a second Spawn: the knight starts at one (the first is object " + std::to_string(_spawn->id) + ")");
      else _spawn = &o;
    } else if (!o.cls.empty()) {
      const ClassInfo* cls = Registry::Get().Find(o.cls);
      if (cls && cls->create) {
        e.made = FromComponent(o, *cls);
        e.ownClass = o.cls;
      } else {
        Fail(o, "the class " + InQuotes(o.cls) + " is neither a prefab of prefabs/ nor a component" +
                    Suggestion(o.cls));
        e.refused = true;
      }
    }
    _byId[o.id] = _entries.size();
    _entries.push_back(std::move(e));
  }

  // The close names of an unknown class, worked out once per class (and for a few dozen at
  // most: a map of thousands of mistakes needs no more to be mended).
  std::string Suggestion(const std::string& cls) {
    constexpr std::size_t kMostSuggested = 32;
    auto it = _suggestions.find(cls);
    if (it != _suggestions.end()) return it->second;
    if (_suggestions.size() >= kMostSuggested) return {};
    return _suggestions.emplace(cls, DidYouMean(cls, KnownClasses())).first->second;
  }

  // What a class may name: the prefabs' file names, the components, Spawn.
  const std::vector<std::string>& KnownClasses() {
    if (!_classes.empty()) return _classes;
    std::error_code ec;
    for (auto it = fs::directory_iterator(fs::path(_loader.dataDir()) / "prefabs", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->path().extension() == ".json") _classes.push_back(it->path().stem().string());
    std::sort(_classes.begin(), _classes.end());
    for (const ClassInfo* c : Registry::Get().All())
      if (c->create) _classes.push_back(c->name);
    _classes.push_back(kSpawnClass);
    return _classes;
  }

  std::optional<std::size_t> FromPrefab(const MapObject& o) {
    std::vector<std::string> problems;
    auto def = _loader.LoadPrefab(o.prefab, problems);
    if (!def) {
      Fail(o, "places the prefab " + InQuotes(o.prefab) + ", which " +
                  (problems.empty() ? "cannot be read" : "is refused: " + problems.front()));
      return std::nullopt;
    }
    std::string tooMany;
    if (!_budget.Take(*def, tooMany)) Fail(o, tooMany);
    if (_budget.over()) return std::nullopt;
    ObjectDef copy = *def;
    copy.prefabRoot = true;
    copy.prefabFile = o.prefab;
    Place(o, copy);
    return Add(std::move(copy));
  }

  std::optional<std::size_t> FromComponent(const MapObject& o, const ClassInfo& cls) {
    ObjectDef made;
    made.file = _map.file;
    made.name = o.cls;
    ComponentDef c;
    c.type = cls.name;
    c.info = &cls;
    made.components.push_back(std::move(c));
    if (o.shape.kind == MapShape::Kind::Rect && o.width > 0 && o.height > 0) made.components.push_back(TriggerBox(o));
    Place(o, made);
    return Add(std::move(made));
  }

  // A rectangle's area as a trigger of the same size.
  ComponentDef TriggerBox(const MapObject& o) const {
    ComponentDef box;
    box.type = "BoxCollider";
    box.info = Registry::Get().Find(box.type);
    FieldDef size;
    size.name = "size";
    size.kind = FieldKind::Vec2;
    size.value = Value(Vec2{o.width * _frame.unitsPerPixel, o.height * _frame.unitsPerPixel});
    size.file = _map.file;
    FieldDef trigger;
    trigger.name = "isTrigger";
    trigger.kind = FieldKind::Bool;
    trigger.value = Value(true);
    trigger.file = _map.file;
    box.fields = {std::move(size), std::move(trigger)};
    return box;
  }

  void Place(const MapObject& o, ObjectDef& def) const {
    if (!o.name.empty()) def.name = o.name;
    const Vec2 at = World(ObjectCentre(o), o);
    def.position = {at.x, at.y, def.position.z};
    def.rotation = {0, Flipped(o) ? 180.0f : 0.0f, -o.rotation};
  }

  std::size_t Add(ObjectDef def) {
    if (!_rootNames.empty()) ++_rootNames[def.name];
    _made.push_back(std::move(def));
    return _made.size() - 1;
  }

  // "Type.field" properties of an object made from the map.
  void Properties(std::size_t index) {
    const Entry& e = _entries[index];
    const MapObject& o = *e.source;
    std::map<std::string, PendingRef> refs;  // by component and field: list parts gather here
    for (const auto& [key, text] : o.properties) {
      if (key == "prefab" || key == "flip") continue;
      const auto parsed = ParseKey(key, e.ownClass);
      if (!parsed) continue;
      const std::string where = "property " + InQuotes(key) + ": ";
      ObjectDef& def = _made[*e.made];
      ComponentDef* target = OverrideTarget(def, parsed->type);
      if (!target) {
        Fail(o, where + (e.ownClass.empty() ? "the prefab has no single " : "the object has no ") + parsed->type +
                    " component");
        continue;
      }
      const FieldInfo* info = target->info->FindField(parsed->field);
      if (!info || !info->levelData || !info->set) {
        Fail(o, where + parsed->type + " has no field " + InQuotes(parsed->field) + " that level data sets" +
                    KnownNames(parsed->field, SettableFields(*target->info)));
        continue;
      }
      const bool referenceField = level::IsReferenceKind(info->type.kind) || IsReferenceList(info->type);
      if (o.objectProperties.count(key)) {
        if (!referenceField) {
          Fail(o, where + "an object property sets a reference, and " + parsed->type + "." + parsed->field + " is " +
                      info->type.Describe());
          continue;
        }
        const int id = std::atoi(text.c_str());
        if (id == 0) continue;  // Tiled's empty object property: the prefab's own value stays
        PendingRef& pending = refs.try_emplace(parsed->type + "." + parsed->field,
                                               PendingRef{index, target, info, key, {}}).first->second;
        pending.targets.emplace_back(parsed->index, id);
        continue;
      }
      if (referenceField) {
        Fail(o, where + parsed->type + "." + parsed->field + " holds " +
                    (info->type.kind == FieldKind::List ? "references" : "a reference") +
                    ": set it with a property of type object (Tiled's object picker)");
        continue;
      }
      Value value;
      if (!MapValue(text, info->type, value)) {
        Fail(o, where + InQuotes(text) + " is not " + info->type.Describe() + " (a map sets numbers, text, bools and names)");
        continue;
      }
      SetField(*target, *info, value);
    }
    for (auto& [name, pending] : refs) _pending.push_back(std::move(pending));
  }

  static bool IsReferenceList(const FieldType& t) {
    return t.kind == FieldKind::List && t.element && level::IsReferenceKind(t.element->kind);
  }

  static std::vector<std::string> SettableFields(const ClassInfo& cls) {
    std::vector<std::string> names;
    for (const FieldInfo* f : cls.AllFields())
      if (f->levelData && f->set) names.push_back(f->name);
    return names;
  }

  void SetField(ComponentDef& target, const FieldInfo& info, Value value) const {
    std::erase_if(target.fields, [&](const FieldDef& f) { return f.name == info.name; });
    FieldDef f;
    f.name = info.name;
    f.kind = info.type.kind;
    f.value = std::move(value);
    f.file = _map.file;
    target.fields.push_back(std::move(f));
  }

  void ResolveReferences() {
    // Every object is made: a reference may now name any of them, unambiguously.
    for (PendingRef& p : _pending) {
      std::stable_sort(p.targets.begin(), p.targets.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      const bool list = IsReferenceList(p.info->type);
      const FieldType& kind = list ? *p.info->type.element : p.info->type;
      const MapObject& owner = *_entries[p.entry].source;
      FieldDef f;
      f.name = p.info->name;
      f.shape = list ? FieldDef::Shape::RefList : FieldDef::Shape::Ref;
      f.kind = kind.kind;
      f.componentType = kind.componentType;
      f.file = _map.file;
      bool ok = true;
      for (const auto& [place, id] : p.targets) {
        std::vector<RefDef> found;
        if (!Target(owner, p.key, kind, id, list, found)) ok = false;
        for (RefDef& r : found) f.refs.emplace_back(std::move(r));
      }
      if (!list && f.refs.size() > 1) {
        Fail(owner, "property " + InQuotes(p.key) + ": " + p.info->name + " holds one reference, the map gives " +
                        std::to_string(f.refs.size()));
        ok = false;
      }
      if (!ok) continue;
      std::erase_if(p.component->fields, [&](const FieldDef& old) { return old.name == f.name; });
      p.component->fields.push_back(std::move(f));
    }
  }

  // The references that object `id` gives a field of `kind`: itself, or a polyline's corners
  // for a list. False after reporting why it cannot.
  bool Target(const MapObject& owner, const std::string& key, const FieldType& kind, int id, bool list,
              std::vector<RefDef>& out) {
    const std::string where = "property " + InQuotes(key) + ": ";
    auto at = _byId.find(id);
    if (at == _byId.end()) {
      Fail(owner, where + "object id " + std::to_string(id) + " is no object of this map");
      return false;
    }
    Entry& target = _entries[at->second];
    if (target.refused) return false;
    const MapObject& t = *target.source;
    const bool line = t.shape.kind == MapShape::Kind::Polyline || t.shape.kind == MapShape::Kind::Polygon;
    if (kind.kind == FieldKind::Component) {
      if (!target.made || !HasComponent(_made[*target.made], kind.componentType)) {
        Fail(owner, where + "the field takes " + kind.Describe() + ", and " + Spot(t) +
                        " is " + Described(target) + " with no " + kind.componentType);
        return false;
      }
      out.push_back(RefTo(NameOf(target)));
      return true;
    }
    if (line && list && !target.made) {
      const std::string route = RoutePoints(target);
      for (std::size_t i = 0; i < t.shape.points.size(); ++i) out.push_back(RefTo(route + "/" + std::to_string(i + 1)));
      return true;
    }
    if (!target.made) target.made = Add(BarePoint(t));
    out.push_back(RefTo(NameOf(target)));
    return true;
  }

  std::string Described(const Entry& e) const {
    if (!e.made) return e.source->cls.empty() ? "a plain shape" : "a " + e.source->cls;
    const ObjectDef& d = _made[*e.made];
    return d.prefabFile.empty() ? "a " + e.source->cls + " object" : "a copy of " + d.prefabFile;
  }

  // A shape of the map that a reference points at becomes an empty object where it is.
  ObjectDef BarePoint(const MapObject& o) const {
    ObjectDef d;
    d.file = _map.file;
    d.name = o.name.empty() ? "Point " + std::to_string(o.id) : o.name;
    const Vec2 at = World(o.shape.kind == MapShape::Kind::Point ? Vec2{o.x, o.y} : ObjectCentre(o), o);
    d.position = {at.x, at.y, 0};
    return d;
  }

  // A polyline's corners as children "1", "2"... of an object named after it; its name.
  std::string RoutePoints(Entry& e) {
    const MapObject& o = *e.source;
    ObjectDef route;
    route.file = _map.file;
    route.name = o.name.empty() ? "Route " + std::to_string(o.id) : o.name;
    const float r = o.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
    for (std::size_t i = 0; i < o.shape.points.size(); ++i) {
      const Vec2 p = o.shape.points[i];
      const Vec2 at = World({o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c}, o);
      ObjectDef point;
      point.file = _map.file;
      point.name = std::to_string(i + 1);
      point.position = {at.x, at.y, 0};  // the route object stays at the origin
      route.children.push_back(std::move(point));
    }
    route.height = 2;
    e.made = Add(std::move(route));
    return NameOf(e);
  }

  // The name a reference finds the object by: its own when no other root shares it, else one
  // with its map id.
  std::string NameOf(Entry& e) {
    ObjectDef& d = _made[*e.made];
    if (RootsNamed(d.name) > 1) {
      --_rootNames[d.name];
      d.name += " " + std::to_string(e.source->id);
      ++_rootNames[d.name];
    }
    return d.name;
  }

  // How many of the scene's root objects, its own and the map's, bear `name`.
  int RootsNamed(const std::string& name) {
    if (_rootNames.empty()) {
      for (const ObjectDef& o : _scene.objects) ++_rootNames[o.name];
      for (const ObjectDef& o : _made) ++_rootNames[o.name];
    }
    auto it = _rootNames.find(name);
    return it == _rootNames.end() ? 0 : it->second;
  }

  static RefDef RefTo(const std::string& path) {
    RefDef r;
    r.text = "@" + path;
    r.path = path;
    return r;
  }

  void PlaceKnight() {
    if (!_spawn || _alone) return;
    const Vec2 at = World({_spawn->x, _spawn->y}, *_spawn);
    // The knight is the object named "Player", else the one tagged so (a picture's knight).
    ObjectDef* knight = nullptr;
    for (ObjectDef& o : _scene.objects)
      if (o.name == kKnightName) knight = &o;
    for (ObjectDef& o : _scene.objects)
      if (!knight && o.tag == kKnightName) knight = &o;
    if (!knight) return;  // a scene without the knight (a picture, a trial of the map) has nobody to place
    knight->position = {at.x, at.y, knight->position.z};
  }

  const TileMapData& _map;
  const MapFrame& _frame;
  LevelLoader& _loader;
  SceneDef& _scene;
  std::vector<std::string>& _errors;
  const bool _alone;
  const std::string _shown;
  std::vector<Entry> _entries;
  std::map<int, std::size_t> _byId;
  std::deque<ObjectDef> _made;  // a deque: pending references point into its objects while it grows
  std::vector<PendingRef> _pending;
  std::vector<std::string> _classes;
  std::map<std::string, int> _rootNames;  // counted once the first reference asks
  std::map<std::string, std::string> _suggestions;  // close classes, by unknown class
  const MapObject* _spawn = nullptr;
  PlacedBudget _budget;
};

// The last value a component's definition gives a field.
const Value* FieldValue(const ComponentDef& c, const std::string& name) {
  for (auto it = c.fields.rbegin(); it != c.fields.rend(); ++it)
    if (it->name == name && it->shape == FieldDef::Shape::Plain) return &it->value;
  return nullptr;
}

struct FoundMap {
  std::string file;
  MapFrame frame;
};

// TileMaps of the scene's objects, with where each lies (positions add up; maps are not turned).
void FindMaps(const ObjectDef& o, Vec2 parent, std::vector<FoundMap>& out) {
  const Vec2 at = parent + o.position.xy();
  for (const ComponentDef& c : o.components) {
    if (c.type != "TileMap") continue;
    const Value* map = FieldValue(c, "map");
    const Value* size = FieldValue(c, "tileSize");
    const std::string* file = map ? map->get<std::string>() : nullptr;
    if (!file || file->empty()) continue;
    const float* tileSize = size ? size->get<float>() : nullptr;
    out.push_back({*file, {at, tileSize && *tileSize > 0 ? *tileSize : 1.0f}});
  }
  for (const ObjectDef& child : o.children) FindMaps(child, at, out);
}

}  // namespace

void PlaceMapObjects(const TileMapData& map, const MapFrame& frame, LevelLoader& loader, SceneDef& scene,
                     std::vector<std::string>& errors, bool alone) {
  Placer(map, frame, loader, scene, errors, alone).Run();
}

void PlaceSceneMaps(SceneDef& scene, LevelLoader& loader, std::vector<std::string>& errors) {
  std::vector<FoundMap> maps;
  for (const ObjectDef& o : scene.objects) FindMaps(o, {}, maps);
  std::size_t tiles = 0;
  std::map<std::string, TileMapData> read;  // copies of a map are read once
  for (FoundMap& m : maps) {
    auto it = read.find(m.file);
    if (it == read.end()) {
      TileMapData loaded;
      const std::string path = (fs::path(loader.dataDir()) / m.file).string();
      if (!TileMapData::Load(path, loaded, nullptr, loader.dataDir())) continue;
      it = read.emplace(m.file, std::move(loaded)).first;
    }
    const TileMapData& data = it->second;
    for (const TileLayer& layer : data.layers) tiles += layer.gids.size();
    if (std::string problem = SceneTilesProblem(scene, tiles); !problem.empty()) {
      errors.push_back(problem);
      return;
    }
    m.frame.unitsPerPixel /= static_cast<float>(std::max(1, data.tileWidth));
    PlaceMapObjects(data, m.frame, loader, scene, errors);
  }
}

}  // namespace ek
