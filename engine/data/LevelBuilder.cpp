#include "engine/data/LevelBuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

class Builder {
 public:
  // `wholeScene`: every root of the scene comes from this build, so references may use an index.
  Builder(Scene& scene, bool wholeScene) : _scene(scene), _indexRoots(wholeScene) {}

  GameObject& Make(const ObjectDef& d, Transform* parent, GameObject* prefabRoot) {
    GameObject& g = _scene.CreateObject(d.name, parent);
    if (!parent && _indexRoots) _roots.try_emplace(d.name, &g);
    if (d.prefabRoot) prefabRoot = &g;
    Transform& t = g.transform();
    t.SetLocalPosition(d.position);
    t.SetLocalEulerAngles(d.rotation);
    t.SetLocalScale(d.scale);
    g.SetTag(d.tag);
    g.SetLayer(std::max(0, _scene.LayerIndex(d.layer)));
    for (const ComponentDef& cd : d.components) AddComponent(g, cd, prefabRoot);
    for (const ObjectDef& child : d.children) Make(child, &t, prefabRoot);
    g.SetActive(d.active);
    return g;
  }

  // References last: every object of the tree exists by now.
  void SetReferences() {
    for (const Pending& p : _pending) SetReference(*p.component, *p.field, p.prefabRoot);
    _pending.clear();
  }

 private:
  struct Pending {
    Component* component;
    const FieldDef* field;
    GameObject* prefabRoot;
  };

  void AddComponent(GameObject& g, const ComponentDef& cd, GameObject* prefabRoot) {
    const ClassInfo* info = cd.info ? cd.info : Registry::Get().Find(cd.type);
    if (!info || !info->create) {
      _scene.engine().log.Debug("cannot build component " + cd.type + " on " + g.Path());
      return;
    }
    Component& c = g.AttachComponent(info->create());
    if (!cd.enabled) c.SetEnabled(false);
    for (const FieldDef& f : cd.fields) {
      if (f.shape == FieldDef::Shape::Plain) Set(c, *info, f.name, f.value);
      else if (f.shape == FieldDef::Shape::Layers) Set(c, f.name, Value(Mask(f.layers)));
      else _pending.push_back({&c, &f, prefabRoot});
    }
  }

  LayerMask Mask(const std::vector<std::string>& names) const {
    LayerMask mask;
    for (const auto& n : names) mask.bits |= LayerMask::Of(_scene.LayerIndex(n)).bits;
    return mask;
  }

  // The class is known here: its own fields are set without looking it up again by name.
  void Set(Component& c, const ClassInfo& info, const std::string& field, const Value& v) {
    if (field != "enabled")
      if (const FieldInfo* f = info.FindField(field); f && f->set) return f->set(c, v);
    Set(c, field, v);  // the registry's way: `enabled`, per-instance fields, and its messages
  }

  void Set(Component& c, const std::string& field, const Value& v) {
    std::string error;
    if (!Registry::SetField(c, field, v, &error)) _scene.engine().log.Debug("level data: " + error);
  }

  GameObject* FindObject(const RefDef& r, GameObject* prefabRoot) const {
    GameObject* at = nullptr;
    if (r.relative) {
      if (!prefabRoot) return nullptr;
      at = prefabRoot;
      std::string_view rest = r.path;
      while (at && !rest.empty()) {
        const auto slash = rest.find('/');
        Transform* child = at->transform().Find(rest.substr(0, slash));
        at = child ? &child->gameObject() : nullptr;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      }
      return at;
    }
    if (!_indexRoots) return _scene.FindByPath(r.path);
    // A whole scene is being built: its roots are known by name (the loader refused duplicates).
    const auto slash = r.path.find('/');
    auto it = _roots.find(r.path.substr(0, slash));
    if (it == _roots.end()) return nullptr;
    at = it->second;
    std::string_view rest = slash == std::string::npos ? std::string_view() : std::string_view(r.path).substr(slash + 1);
    while (at && !rest.empty()) {
      const auto s = rest.find('/');
      Transform* child = at->transform().Find(rest.substr(0, s));
      at = child ? &child->gameObject() : nullptr;
      rest = s == std::string_view::npos ? std::string_view() : rest.substr(s + 1);
    }
    return at;
  }

  Value Resolve(const FieldDef& f, const std::optional<RefDef>& r, GameObject* prefabRoot) const {
    if (!r) return Value();
    GameObject* g = FindObject(*r, prefabRoot);
    if (!g) {
      _scene.engine().log.Debug("level data: reference " + r->text + " found nothing");
      return Value();
    }
    switch (f.kind) {
      case FieldKind::Object: return Value(g);
      case FieldKind::Transform: return Value(&g->transform());
      default: {
        const std::string& type = r->type.empty() ? f.componentType : r->type;
        return Value(g->GetComponentByTypeName(type));
      }
    }
  }

  CallBinding Bind(const CallDef& call, GameObject* prefabRoot) const {
    CallBinding b{nullptr, call.operation, call.arg};
    GameObject* g = FindObject(call.target, prefabRoot);
    if (!g) return b;
    if (!call.target.type.empty()) {
      b.target = g->GetComponentByTypeName(call.target.type);
      return b;
    }
    for (const auto& c : g->components()) {
      const ClassInfo* info = Registry::Get().Of(*c);
      if (info && info->FindOperation(call.operation)) {
        b.target = c.get();
        break;
      }
    }
    return b;
  }

  void SetReference(Component& c, const FieldDef& f, GameObject* prefabRoot) {
    if (f.shape == FieldDef::Shape::Ref) {
      Set(c, f.name, f.refs.empty() ? Value() : Resolve(f, f.refs.front(), prefabRoot));
    } else if (f.shape == FieldDef::Shape::RefList) {
      ValueList list;
      for (const auto& r : f.refs) list.push_back(Resolve(f, r, prefabRoot));
      Set(c, f.name, Value(std::move(list)));
    } else if (f.shape == FieldDef::Shape::Calls) {
      Calls calls;
      for (const auto& call : f.calls) calls.push_back(Bind(call, prefabRoot));
      Set(c, f.name, Value(std::move(calls)));
    }
  }

  Scene& _scene;
  bool _indexRoots;
  std::unordered_map<std::string, GameObject*> _roots;
  std::vector<Pending> _pending;
};

}  // namespace

std::unique_ptr<Scene> BuildScene(Engine& engine, const SceneDef& def, int buildIndex) {
  auto scene = std::make_unique<Scene>(engine, def.name, buildIndex);
  scene->SetLayers(def.layers);
  for (const auto& [a, b] : def.ignoreCollisions) scene->IgnoreLayerCollision(scene->LayerIndex(a), scene->LayerIndex(b));
  scene->SetGravity(def.gravity);
  Builder builder(*scene, true);
  for (const ObjectDef& o : def.objects) builder.Make(o, nullptr, nullptr);
  builder.SetReferences();
  return scene;
}

GameObject& BuildObject(Scene& scene, const ObjectDef& def, Transform* parent) {
  Builder builder(scene, false);
  GameObject& root = builder.Make(def, parent, nullptr);
  builder.SetReferences();
  return root;
}

}  // namespace ek
