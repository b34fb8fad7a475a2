/*
 * Finds component classes by name and reads, writes and calls their members through the stored
 * descriptions. Add creates or reopens a class entry, Of finds the entry for a live component by
 * its type name, and the ClassInfo searches walk from a class up through its bases. GetField,
 * SetField and Call build on these, so a member registered on a base works on derived components
 * too.
 */
#include "engine/scene/Registry.h"

namespace ek {

std::string FieldType::Describe() const {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "[x, y]";
    case FieldKind::Vec3: return "[x, y, z]";
    case FieldKind::Color: return "colour [r, g, b, a]";
    case FieldKind::Object: return "object reference \"@Path\"";
    case FieldKind::Transform: return "transform reference \"@Path\"";
    case FieldKind::Component: return componentType + " reference \"@Path#" + componentType + "\"";
    case FieldKind::LayerMask: return "layer mask (array of layer names)";
    case FieldKind::Prefab: return "prefab file \"prefabs/NAME.json\"";
    case FieldKind::Enum: {
      std::string s = "one of";
      for (const auto& n : enumNames) s += " \"" + n + "\"";
      return s;
    }
    case FieldKind::Calls: return "list of calls {\"target\", \"call\", \"arg\"}";
    case FieldKind::List: return "list of " + (element ? element->Describe() : std::string("?"));
  }
  return "?";
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

// A name registered before gives back its existing entry, fields and operations kept. Each
// ClassInfo is allocated on its own, so pointers to it stay valid as more classes are added.
ClassInfo& Registry::Add(std::string name) {
  auto [it, fresh] = _classes.try_emplace(name);
  if (fresh) {
    it->second = std::make_unique<ClassInfo>();
    _byName.emplace(it->first, it->second.get());  // the map's key stays where it is
  }
  it->second->name = std::move(name);
  return *it->second;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const ClassInfo* Registry::Of(const Component& c) const {
  const char* typeName = c.TypeName();
  if (auto it = _byTypeName.find(typeName); it != _byTypeName.end()) return it->second;
  const ClassInfo* info = Find(typeName);
  if (info) _byTypeName.emplace(typeName, info);  // a class registered later is looked for again
  return info;
}

std::vector<const ClassInfo*> Registry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : _classes) out.push_back(info.get());
  return out;
}

const ClassInfo* ClassInfo::base() const {
  // Resolved on use rather than in Add, so a base may be registered after its derived class; a
  // name not found is looked up again next time.
  if (!_base && !baseName.empty()) _base = Registry::Get().Find(baseName);
  return _base;
}

bool ClassInfo::IsA(const ClassInfo* other) const {
  // A class counts as its own kind. A null `other` gives false, because the walk ends before null
  // is compared.
  for (const ClassInfo* c = this; c; c = c->base())
    if (c == other) return true;
  return false;
}

bool ClassInfo::IsA(std::string_view className) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c->name == className) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  // The most derived class is searched first, so its field hides a base field of the same name.
  for (const ClassInfo* c = this; c; c = c->base())
    for (const auto& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view op) const {
  for (const ClassInfo* c = this; c; c = c->base())
    for (const auto& o : c->operations)
      if (o.name == op) return &o;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const ClassInfo*> chain;
  // Inserting at the front puts the root first: with C derived from B and B from A, the fields
  // come out in the order A, B, C. A field that FindField would hide is still listed.
  for (const ClassInfo* c = this; c; c = c->base()) chain.insert(chain.begin(), c);
  std::vector<const FieldInfo*> out;
  for (const ClassInfo* c : chain)
    for (const auto& f : c->fields) out.push_back(&f);
  return out;
}

std::optional<Value> Registry::GetField(const Component& c, std::string_view field) {
  if (field == "enabled") return Value(c.enabled());
  const ClassInfo* info = Get().Of(c);
  if (!info) return std::nullopt;
  // Registered fields win over dynamic ones; an empty dynamicGet result passes the question on to
  // the base class.
  if (const FieldInfo* f = info->FindField(field)) return f->get(c);
  for (const ClassInfo* k = info; k; k = k->base())
    if (k->dynamicGet)
      if (auto v = k->dynamicGet(c, field)) return v;
  return std::nullopt;
}

bool Registry::SetField(Component& c, std::string_view field, const Value& v, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (field == "enabled") {
    auto b = v.get<bool>();
    if (!b) return fail("`enabled` takes true or false");
    c.SetEnabled(*b);
    return true;
  }
  const ClassInfo* info = Get().Of(c);
  if (!info) return fail(std::string("unregistered component ") + c.TypeName());
  if (const FieldInfo* f = info->FindField(field)) {
    // A registered field without a setter ends the search: the dynamicSet handlers are not asked.
    if (!f->set) return fail("field `" + std::string(field) + "` is runtime state and cannot be set");
    f->set(c, v);
    return true;
  }
  for (const ClassInfo* k = info; k; k = k->base())
    if (k->dynamicSet && k->dynamicSet(c, field, v)) return true;
  return fail(std::string(c.TypeName()) + " has no field `" + std::string(field) + "`");
}

bool Registry::Call(Component& c, std::string_view op, std::optional<int> arg) {
  const ClassInfo* info = Get().Of(c);
  const OperationInfo* o = info ? info->FindOperation(op) : nullptr;
  if (!o) return false;
  // A missing argument reaches the operation as 0.
  o->call(c, arg.value_or(0));
  return true;
}

}  // namespace ek
