#include "engine/data/LevelBuilder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace ek {

// How the objects of a definition are made, worked out once from it: the objects in the order
// they are made, each component's class, each field's setter, and the references that point
// inside the build as indices of objects and components. A level places thousands of copies of
// a few prefabs; none of them looks a class, a field or a name up again.
class BuildPlan {
 public:
  // Where one reference (or a call's target) points.
  struct Target {
    const RefDef* ref = nullptr;  // null: the reference is null
    int object = -1;              // the planned object; -1 with !byPath: nothing
    int component = -1;           // its place among the object's built components; -1: looked up by type
    bool byPath = false;          // a path in the scene, looked up when the copy is built
  };
  struct Field {
    const FieldDef* def;
    int part;                 // the component it belongs to
    const FieldInfo* setter;  // null: set by name through the registry (`enabled`, its messages)
    int firstTarget = 0;
    int targetCount = 0;
  };
  struct Part {  // one component
    const ComponentDef* def;
    int object;             // the object it belongs to
    const ClassInfo* info;  // null: it cannot be built (said again at every copy)
    int firstField = 0;
    int fieldCount = 0;
  };
  struct Object {
    const ObjectDef* def;
    int parent = -1;      // -1: a root of the build
    int prefabRoot = -1;  // the object "@./" counts from; -1: none
    int size = 1;         // objects from this one down, itself included (they follow it)
    int layer = 0;        // index into `layers`
    int firstPart = 0;
    int partCount = 0;
    int builtParts = 0;   // components it is given: a reference's place among them holds while it has that many
  };

  // `wholeScene`: the roots are every root of a new scene, so scene paths resolve here too.
  BuildPlan(const std::vector<const ObjectDef*>& roots, bool wholeScene) {
    for (const ObjectDef* root : roots) {
      const int at = Add(*root, -1, -1);
      if (wholeScene) _roots.try_emplace(root->name, at);  // the loader refused duplicates
    }
    for (std::size_t i = 0; i < parts.size(); ++i) PlanFields(static_cast<int>(i), wholeScene);
  }

  std::vector<Object> objects;  // made in this order, parents first
  std::vector<Part> parts;
  std::vector<Field> fields;    // per component in file order; references among them are set last
  std::vector<int> refFields;   // the fields with references, in the order they are set
  std::vector<Target> targets;
  std::vector<std::string_view> layers;  // the layer names the objects use, once each
  std::vector<int> inactive;    // objects made inactive, children before parents

 private:
  int Add(const ObjectDef& d, int parent, int prefabRoot) {
    const int index = static_cast<int>(objects.size());
    if (d.prefabRoot) prefabRoot = index;
    Object o{&d, parent, prefabRoot};
    o.layer = LayerSlot(d.layer);
    o.firstPart = static_cast<int>(parts.size());
    o.partCount = static_cast<int>(d.components.size());
    for (const ComponentDef& cd : d.components) {
      const ClassInfo* info = cd.info ? cd.info : Registry::Get().Find(cd.type);
      if (info && !info->create) info = nullptr;
      if (info) ++o.builtParts;
      parts.push_back({&cd, index, info});
    }
    objects.push_back(o);
    for (const ObjectDef& child : d.children) Add(child, index, prefabRoot);
    objects[index].size = static_cast<int>(objects.size()) - index;
    if (!d.active) inactive.push_back(index);
    return index;
  }

  int LayerSlot(std::string_view name) {
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) it = layers.insert(layers.end(), name);
    return static_cast<int>(it - layers.begin());
  }

  void PlanFields(int part, bool wholeScene) {
    Part& p = parts[part];
    p.firstField = static_cast<int>(fields.size());
    if (!p.info) return;
    const int owner = p.object;
    for (const FieldDef& f : p.def->fields) {
      const FieldInfo* setter = f.name == "enabled" ? nullptr : p.info->FindField(f.name);
      Field planned{&f, part, setter && setter->set ? setter : nullptr};
      planned.firstTarget = static_cast<int>(targets.size());
      const bool byRef = f.shape == FieldDef::Shape::Ref || f.shape == FieldDef::Shape::RefList ||
                         f.shape == FieldDef::Shape::Calls;
      if (f.shape == FieldDef::Shape::Ref || f.shape == FieldDef::Shape::RefList) {
        for (const auto& r : f.refs)
          targets.push_back(r ? Aim(*r, owner, wholeScene, r->type.empty() ? f.componentType : r->type,
                                    f.kind == FieldKind::Object || f.kind == FieldKind::Transform)
                              : Target{});
      } else if (f.shape == FieldDef::Shape::Calls) {
        for (const CallDef& call : f.calls) targets.push_back(AimCall(call, owner, wholeScene));
      }
      planned.targetCount = static_cast<int>(targets.size()) - planned.firstTarget;
      if (byRef) refFields.push_back(static_cast<int>(fields.size()));
      fields.push_back(planned);
    }
    p.fieldCount = static_cast<int>(fields.size()) - p.firstField;
  }

  // The object a reference names, as the built tree will have it: the first child of each name.
  Target Locate(const RefDef& r, int owner, bool wholeScene) const {
    Target t{&r};
    std::string_view rest = r.path;
    int at = -1;
    if (r.relative) {
      at = objects[owner].prefabRoot;
      if (at < 0) return t;
    } else if (!wholeScene) {
      t.byPath = true;
      return t;
    } else {
      const auto slash = rest.find('/');
      auto root = _roots.find(rest.substr(0, slash));
      at = root == _roots.end() ? -1 : root->second;
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    while (at >= 0 && !rest.empty()) {
      const auto slash = rest.find('/');
      at = Child(at, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    t.object = at;
    return t;
  }

  // The first child of `parent` named `name`; -1 when none.
  int Child(int parent, std::string_view name) const {
    for (int at = parent + 1; at < parent + objects[parent].size; at += objects[at].size)
      if (objects[at].def->name == name) return at;
    return -1;
  }

  Target Aim(const RefDef& r, int owner, bool wholeScene, std::string_view typeName, bool objectOnly) const {
    Target t = Locate(r, owner, wholeScene);
    if (t.object < 0 || objectOnly) return t;
    const ClassInfo* wanted = Registry::Get().Find(typeName);
    t.component = BuiltIndex(t.object, [&](const ClassInfo& c) { return wanted ? c.IsA(wanted) : c.name == typeName; });
    return t;
  }

  Target AimCall(const CallDef& call, int owner, bool wholeScene) const {
    if (!call.target.type.empty()) return Aim(call.target, owner, wholeScene, call.target.type, false);
    Target t = Locate(call.target, owner, wholeScene);
    if (t.object >= 0)
      t.component = BuiltIndex(t.object, [&](const ClassInfo& c) { return c.FindOperation(call.operation) != nullptr; });
    return t;
  }

  // The place among the object's built components of the first that `fits`; -1 when none.
  template <class Fits>
  int BuiltIndex(int object, Fits fits) const {
    const Object& o = objects[object];
    int built = 0;
    for (int i = o.firstPart; i < o.firstPart + o.partCount; ++i) {
      if (!parts[i].info) continue;
      if (fits(*parts[i].info)) return built;
      ++built;
    }
    return -1;
  }

  std::unordered_map<std::string_view, int> _roots;  // a whole scene's roots by name
};

namespace {

// Lists a build fills, kept from copy to copy: a level builds thousands of them. A build that
// starts while another is running (from inside it) gets lists of its own.
struct BuildLists {
  std::vector<GameObject*> objects;
  std::vector<Component*> parts;
  std::vector<int> layers;
  bool inUse = false;
};

class Builder {
 public:
  Builder(Scene& scene, const BuildPlan& plan) : _scene(scene), _plan(plan), _lists(Take()) {
    if (!_lists) _lists = &_own;
  }
  ~Builder() {
    if (_lists == &s_lists) s_lists.inUse = false;
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Every object of the plan under `parent` (the roots), with fields and references set;
  // the first root.
  GameObject* Build(Transform* parent) {
    auto& made = _lists->objects;
    auto& parts = _lists->parts;
    made.assign(_plan.objects.size(), nullptr);
    parts.assign(_plan.parts.size(), nullptr);
    _lists->layers.clear();
    for (std::string_view layer : _plan.layers) _lists->layers.push_back(std::max(0, _scene.LayerIndex(layer)));
    for (std::size_t i = 0; i < _plan.objects.size(); ++i) made[i] = &Make(_plan.objects[i], parent);
    for (int i : _plan.inactive) made[i]->SetActive(false);
    // References last: every object of the build exists by now.
    for (int f : _plan.refFields) SetReference(_plan.fields[f]);
    return made.empty() ? nullptr : made.front();
  }

 private:
  static BuildLists* Take() {
    if (s_lists.inUse) return nullptr;
    s_lists.inUse = true;
    return &s_lists;
  }

  GameObject& Make(const BuildPlan::Object& o, Transform* rootParent) {
    const ObjectDef& d = *o.def;
    Transform* parent = o.parent < 0 ? rootParent : &_lists->objects[o.parent]->transform();
    GameObject& g = _scene.CreateObject(d.name, parent);
    Transform& t = g.transform();
    t.SetLocalPosition(d.position);
    t.SetLocalEulerAngles(d.rotation);
    t.SetLocalScale(d.scale);
    g.SetTag(d.tag);
    g.SetLayer(_lists->layers[o.layer]);
    g.ReserveComponents(o.builtParts);
    for (int i = o.firstPart; i < o.firstPart + o.partCount; ++i) AddComponent(g, i);
    return g;
  }

  void AddComponent(GameObject& g, int part) {
    const BuildPlan::Part& p = _plan.parts[part];
    if (!p.info) {
      _scene.services().log.Debug("cannot build component " + p.def->type + " on " + g.Path());
      return;
    }
    Component& c = g.AttachComponent(p.info->create());
    _lists->parts[part] = &c;
    if (!p.def->enabled) c.SetEnabled(false);
    for (int i = p.firstField; i < p.firstField + p.fieldCount; ++i) {
      const BuildPlan::Field& f = _plan.fields[i];
      if (f.def->shape == FieldDef::Shape::Plain) Set(c, f, f.def->value);
      else if (f.def->shape == FieldDef::Shape::Layers) Set(c, f, Value(Mask(f.def->layers)));
    }
  }

  LayerMask Mask(const std::vector<std::string>& names) const {
    LayerMask mask;
    for (const auto& n : names) mask.bits |= LayerMask::Of(_scene.LayerIndex(n)).bits;
    return mask;
  }

  void Set(Component& c, const BuildPlan::Field& f, const Value& v) {
    if (f.setter) return f.setter->set(c, v);
    std::string error;  // the registry's way: `enabled`, per-instance fields, and its messages
    if (!Registry::SetField(c, f.def->name, v, &error)) _scene.services().log.Debug("level data: " + error);
  }

  GameObject* ObjectOf(const BuildPlan::Target& t) const {
    if (t.byPath) return _scene.FindByPath(t.ref->path);
    return t.object >= 0 ? _lists->objects[t.object] : nullptr;
  }

  // The planned component, while the object has the components the plan gave it.
  Component* PlannedComponent(const BuildPlan::Target& t, const GameObject& g) const {
    if (t.byPath || t.component < 0) return nullptr;
    const auto& built = g.components();
    if (built.size() != static_cast<std::size_t>(_plan.objects[t.object].builtParts)) return nullptr;
    return built[t.component].get();
  }

  Value Resolve(const FieldDef& f, const BuildPlan::Target& t) const {
    if (!t.ref) return Value();
    GameObject* g = ObjectOf(t);
    if (!g) {
      _scene.services().log.Debug("level data: reference " + t.ref->text + " found nothing");
      return Value();
    }
    switch (f.kind) {
      case FieldKind::Object: return Value(g);
      case FieldKind::Transform: return Value(&g->transform());
      default: {
        if (Component* c = PlannedComponent(t, *g)) return Value(c);
        return Value(g->GetComponentByTypeName(t.ref->type.empty() ? f.componentType : t.ref->type));
      }
    }
  }

  CallBinding Bind(const CallDef& call, const BuildPlan::Target& t) const {
    CallBinding b{nullptr, call.operation, call.arg};
    GameObject* g = ObjectOf(t);
    if (!g) return b;
    if (Component* c = PlannedComponent(t, *g)) {
      b.target = c;
    } else if (!call.target.type.empty()) {
      b.target = g->GetComponentByTypeName(call.target.type);
    } else {
      for (const auto& c : g->components()) {
        const ClassInfo* info = Registry::Get().Of(*c);
        if (info && info->FindOperation(call.operation)) {
          b.target = c.get();
          break;
        }
      }
    }
    return b;
  }

  void SetReference(const BuildPlan::Field& f) {
    Component* c = _lists->parts[f.part];
    if (!c) return;
    const BuildPlan::Target* targets = _plan.targets.data() + f.firstTarget;
    const FieldDef& d = *f.def;
    if (d.shape == FieldDef::Shape::Ref) {
      Set(*c, f, f.targetCount == 0 ? Value() : Resolve(d, targets[0]));
    } else if (d.shape == FieldDef::Shape::RefList) {
      ValueList list;
      list.reserve(f.targetCount);
      for (int i = 0; i < f.targetCount; ++i) list.push_back(Resolve(d, targets[i]));
      Set(*c, f, Value(std::move(list)));
    } else if (d.shape == FieldDef::Shape::Calls) {
      Calls calls;
      calls.reserve(f.targetCount);
      for (int i = 0; i < f.targetCount; ++i) calls.push_back(Bind(d.calls[i], targets[i]));
      Set(*c, f, Value(std::move(calls)));
    }
  }

  Scene& _scene;
  const BuildPlan& _plan;
  BuildLists _own;
  BuildLists* _lists;
  static inline BuildLists s_lists;
};

}  // namespace

std::unique_ptr<Scene> BuildScene(Services& services, const SceneDef& def, int buildIndex) {
  auto scene = std::make_unique<Scene>(services, def.name, buildIndex);
  scene->SetLayers(def.layers);
  for (const auto& [a, b] : def.ignoreCollisions) scene->IgnoreLayerCollision(scene->LayerIndex(a), scene->LayerIndex(b));
  scene->SetGravity(def.gravity);
  std::vector<const ObjectDef*> roots;
  roots.reserve(def.objects.size());
  for (const ObjectDef& o : def.objects) roots.push_back(&o);
  const BuildPlan plan(roots, true);
  Builder(*scene, plan).Build(nullptr);
  return scene;
}

GameObject& BuildObject(Scene& scene, const ObjectDef& def, Transform* parent) {
  if (!def.plan.plan) def.plan.plan = std::make_shared<const BuildPlan>(std::vector<const ObjectDef*>{&def}, false);
  const std::shared_ptr<const BuildPlan> plan = def.plan.plan;  // kept while it builds
  return *Builder(scene, *plan).Build(parent);
}

}  // namespace ek
