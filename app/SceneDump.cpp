/*
 * Turns live scene objects, values and saved preferences into JSON trees. DumpScene starts at the
 * scene's roots, DumpObject recurses through the transform children and hands each component to
 * DumpComponent, and field values all pass through ValueToJson, which alone decides how a value
 * type looks in JSON. Components and children already marked destroyed are left out. Everything is
 * read through const references and returned by value, so the result keeps no tie to the scene.
 */
#include "app/SceneDump.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

using json = nlohmann::json;

// Objects and components become reference strings such as "@HUD/Panel" or "@Player#Player" and are
// not expanded, so two components that point at each other cannot make the dump recurse forever. A
// null reference or an empty prefab path becomes JSON null.
json ValueToJson(const Value& v) {
  struct Visitor {
    json operator()(std::monostate) const { return nullptr; }
    json operator()(bool b) const { return b; }
    json operator()(int i) const { return i; }
    json operator()(float f) const { return f; }
    json operator()(const std::string& s) const { return s; }
    json operator()(Vec2 p) const { return json::array({p.x, p.y}); }
    json operator()(Vec3 p) const { return json::array({p.x, p.y, p.z}); }
    json operator()(Color c) const { return json::array({c.r, c.g, c.b, c.a}); }
    json operator()(GameObject* g) const { return g ? json("@" + g->Path()) : json(nullptr); }
    json operator()(Transform* t) const { return t ? json("@" + t->gameObject().Path()) : json(nullptr); }
    json operator()(Component* c) const {
      return c ? json("@" + c->gameObject().Path() + "#" + c->TypeName()) : json(nullptr);
    }
    json operator()(LayerMask m) const { return m.bits; }
    json operator()(const Prefab& p) const { return p.path.empty() ? json(nullptr) : json(p.path.str()); }
    // "arg" is written only when the call carries one, so a missing key means a call without an
    // argument.
    json operator()(const Calls& calls) const {
      json out = json::array();
      for (const auto& c : calls) {
        json one{{"target", (*this)(c.target)}, {"call", c.operation}};
        if (c.arg) one["arg"] = *c.arg;
        out.push_back(std::move(one));
      }
      return out;
    }
    // Elements are full values, so they go back through ValueToJson and a list inside a list stays
    // nested.
    json operator()(const ValueList& list) const {
      json out = json::array();
      for (const auto& e : list) out.push_back(ValueToJson(e));
      return out;
    }
  };
  return std::visit(Visitor{}, v.v);
}

namespace {

// A type the registry does not know still gets an entry, holding just "enabled".
json DumpComponent(const Component& c) {
  json fields = json::object();
  fields["enabled"] = c.enabled();
  if (const ClassInfo* info = Registry::Get().Of(c))
    for (const FieldInfo* f : info->AllFields()) fields[f->name] = ValueToJson(f->get(c));
  return {{"type", c.TypeName()}, {"fields", std::move(fields)}};
}

json DumpObject(const GameObject& g) {
  const Transform& t = g.transform();
  json components = json::array();
  for (const auto& c : g.components())
    if (!c->IsDestroyed()) components.push_back(DumpComponent(*c));
  json children = json::array();
  for (const Transform* child : t.children())
    if (!child->gameObject().IsDestroyed()) children.push_back(DumpObject(child->gameObject()));
  const auto& layers = g.scene().layers();
  // The layer's name is written when the index falls inside the scene's table, else the bare
  // number: with nine layers, 3 gives a name and 12 stays 12.
  const int layer = g.layer();
  // "rotation" and "scale" are the local values, while "position" has its local counterpart beside
  // it.
  return {{"name", g.name()},
          {"path", g.Path()},
          {"tag", g.tag()},
          {"layer", layer >= 0 && layer < static_cast<int>(layers.size()) ? json(layers[layer]) : json(layer)},
          {"active", g.activeSelf()},
          {"activeInHierarchy", g.activeInHierarchy()},
          {"position", ValueToJson(Value(t.position()))},
          {"localPosition", ValueToJson(Value(t.localPosition()))},
          {"rotation", ValueToJson(Value(t.localEulerAngles()))},
          {"scale", ValueToJson(Value(t.localScale()))},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace

json DumpScene(const Scene& scene) {
  json objects = json::array();
  for (const GameObject* root : scene.roots()) objects.push_back(DumpObject(*root));
  return {{"scene", scene.name()}, {"buildIndex", scene.buildIndex()}, {"objects", std::move(objects)}};
}

// The JSON object keeps its keys sorted, so the output order does not depend on the store's.
json DumpPrefs(const PreferenceStore& prefs) {
  json out = json::object();
  for (const auto& [key, value] : prefs.All()) out[key] = value;
  return out;
}

}  // namespace ek
