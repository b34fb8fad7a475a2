/*
 * Checks finished trees of object definitions and adds the mistakes found to the caller's error
 * list, carrying on after each one. CheckRefs walks an object and its children, resolves the
 * references and call targets of their fields by name, and lets each component's class check its
 * own data. CheckLayers is a separate walk that also enters the templates held in field values.
 * Lookups in long sibling lists are cached by address for the checker's lifetime, so the trees
 * must be complete and stay unmoved and unrenamed between checks.
 */
#include "engine/data/LevelChecks.h"

#include <algorithm>

#include "engine/data/CloseNames.h"

namespace ek::level {

namespace {
// Copies the names for the suggestion in an error message, so it runs only after a lookup has
// found nothing.
std::vector<std::string> NamesOf(const std::vector<ObjectDef>& level) {
  std::vector<std::string> names;
  names.reserve(level.size());
  for (const ObjectDef& o : level) names.push_back(o.name);
  return names;
}
}  // namespace

// Gives the first object of that name and how many share it; Resolve accepts only a count of 1. A
// level of 31 objects is scanned on every lookup, one of 32 is indexed on its first lookup and
// answered from the map afterwards.
std::pair<const ObjectDef*, int> LevelChecks::Named(const std::vector<ObjectDef>& level, const std::string& name) {
  constexpr std::size_t kIndexFrom = 32;
  if (level.size() < kIndexFrom) {
    std::pair<const ObjectDef*, int> found{nullptr, 0};
    // The scan does not stop at the first match: it has to reach the end to count duplicates,
    // while the pointer stays on the first.
    for (const auto& o : level)
      if (o.name == name && found.second++ == 0) found.first = &o;
    return found;
  }
  // The key is the vector's address, and the index holds views of the names and pointers to the
  // objects. It is filled once, so later changes to the level would not be seen.
  auto [it, fresh] = _indexes.try_emplace(&level);
  if (fresh)
    for (const auto& o : level) {
      auto& slot = it->second.byName[o.name];
      if (slot.second++ == 0) slot.first = &o;
    }
  auto hit = it->second.byName.find(name);
  return hit == it->second.byName.end() ? std::pair<const ObjectDef*, int>{nullptr, 0} : hit->second;
}

// Finds a reference's object in the definitions (and its component, when `wantType` is set
// or the reference names one).
LevelChecks::Found LevelChecks::Resolve(const RefDef& r, const std::vector<ObjectDef>* roots,
                                         const ObjectDef* prefabRoot, const std::string& wantType) {
  // An empty problem means success. On failure the object and component may already be filled in,
  // so callers test the problem first.
  Found f;
  auto quoted = [&] { return "\"" + r.text + "\""; };  // messages only: most references are fine
  const ObjectDef* at = nullptr;
  if (r.relative) {
    if (!prefabRoot) {
      f.problem = "reference " + quoted() + ": \"@./\" is only meaningful inside a prefab";
      return f;
    }
    at = prefabRoot;
  }
  if (!r.path.empty()) {
    const std::vector<ObjectDef>* level = r.relative ? &prefabRoot->children : roots;
    std::size_t start = 0;
    // For "A/B" the first pass takes "A" and sets start to 2; the second finds no slash, so min
    // gives the length 3, takes "B" and sets start to 4, which ends the loop. Because of the <=, a
    // trailing slash yields one more, empty name to look up.
    while (start <= r.path.size()) {
      const std::size_t slash = std::min(r.path.find('/', start), r.path.size());
      const std::string part = r.path.substr(start, slash - start);
      auto [match, count] = Named(*level, part);
      if (count != 1) {
        // The part of the path already matched, without its slash: when "B" of "A/B" fails, start
        // is 2 and this is "A". At the first name start is 0 and the message leaves out the
        // "under" part.
        const std::string walked = r.path.substr(0, start ? start - 1 : 0);
        const std::string under = walked.empty() ? "" : " under \"" + walked + "\"";
        f.problem = count == 0 ? "reference " + quoted() + " resolves to nothing: no object \"" + part + "\"" + under +
                                     DidYouMean(part, NamesOf(*level))
                               : "reference " + quoted() + " is ambiguous: " + std::to_string(count) +
                                     " objects named \"" + part + "\"" + under;
        return f;
      }
      at = match;
      level = &match->children;
      start = slash + 1;
    }
  }
  f.object = at;
  // A type written in the reference wins over the one the field wants, so the component found may
  // not suit the field; CheckField tests that afterwards.
  const std::string& type = r.type.empty() ? wantType : r.type;
  if (type.empty()) return f;
  if (!r.type.empty() && !Registry::Get().Find(r.type)) {
    f.problem = "reference " + quoted() + ": unknown component type \"" + r.type + "\"";
    return f;
  }
  // IsA also accepts derived classes, so two components of different classes that share the wanted
  // base make the reference ambiguous. All are counted for the message.
  int count = 0;
  for (const auto& c : at->components)
    if (const ClassInfo* cls = ClassOf(c); cls && cls->IsA(type)) {
      if (!f.component) f.component = &c;
      ++count;
    }
  if (count == 0) f.problem = "reference " + quoted() + " resolves to nothing: \"" + at->name + "\" has no " + type;
  else if (count > 1)
    f.problem = "reference " + quoted() + " is ambiguous: \"" + at->name + "\" has " + std::to_string(count) + " " +
                type + " components";
  return f;
}

void LevelChecks::CheckField(const FieldDef& f, const std::vector<ObjectDef>* roots, const ObjectDef* prefabRoot,
                const Where& w) {
  for (const auto& r : f.refs) {
    if (!r || (!roots && !r->relative)) continue;  // null, or in the scene a template is spawned into
    const std::string want = f.kind == FieldKind::Component ? f.componentType : "";
    Found found = Resolve(*r, roots, prefabRoot, want);
    if (!found.problem.empty()) {
      Fail(w, found.problem);
      continue;
    }
    // Needed when the reference names its own type: "#Type" may find exactly one component that is
    // still not of the class the field holds.
    if (f.kind == FieldKind::Component && !ClassOf(*found.component)->IsA(f.componentType))
      Fail(w, "reference \"" + r->text + "\" is a " + found.component->type + ", the field holds " + f.componentType);
  }
  for (const auto& call : f.calls) {
    if (!roots && !call.target.relative) continue;
    // No type is asked for here, so the component stays null unless the call's target names one,
    // and CheckCall then searches the object's components.
    Found found = Resolve(call.target, roots, prefabRoot, "");
    if (!found.problem.empty()) {
      Fail(w, found.problem);
      continue;
    }
    CheckCall(call, *found.object, found.component, w);
  }
}

// The operation must exist on the target's class, and take an int exactly when an arg is given.
void LevelChecks::CheckCall(const CallDef& call, const ObjectDef& object, const ComponentDef* component, const Where& w) {
  const OperationInfo* op = nullptr;
  std::string owner;
  if (component) {
    owner = component->type;
    op = ClassOf(*component)->FindOperation(call.operation);
  } else {
    // Without a named component the first one in file order that has the operation is taken. The
    // builder binds the call by the same rule, so the argument is checked against the class that
    // will receive it.
    for (const auto& c : object.components)
      if (const OperationInfo* o = ClassOf(c)->FindOperation(call.operation)) {
        op = o;
        owner = c.type;
        break;
      }
  }
  auto target = [&] { return "call \"" + call.operation + "\" on \"" + call.target.text + "\""; };
  if (!op) {
    Fail(w, target() + ": " + (component ? component->type : "no component of \"" + object.name + "\"") +
                " has no operation \"" + call.operation + "\"");
  } else if (call.arg && !op->takesInt) {
    Fail(w, target() + ": " + owner + "." + call.operation + " takes no argument, \"arg\" given");
  } else if (!call.arg && op->takesInt) {
    Fail(w, target() + ": " + owner + "." + call.operation + " takes an int: give \"arg\"");
  }
}

namespace {
// The fields a file gives one component, as its own level-data check sees them.
class DefinedFields : public LevelDataFields {
 public:
  explicit DefinedFields(const ComponentDef& c) : _c(c) {}
  // A field the file leaves out counts 0, as does an empty list; a list counts its length, null
  // references included, and a single value counts 1.
  std::size_t Entries(std::string_view field) const override {
    // Later entries override earlier ones, so the last one of the name is what the component gets.
    for (auto it = _c.fields.rbegin(); it != _c.fields.rend(); ++it) {
      if (it->name != field) continue;
      if (it->shape == FieldDef::Shape::RefList) return it->refs.size();
      if (it->shape == FieldDef::Shape::Calls) return it->calls.size();
      if (auto list = it->value.get<ValueList>()) return list->size();
      return 1;
    }
    return 0;
  }

 private:
  const ComponentDef& _c;
};
}  // namespace

void LevelChecks::CheckOwnData(const ComponentDef& c, const Where& w) {
  std::vector<LevelDataProblem> problems;
  const DefinedFields fields(c);
  // Runs the checks from the component's own class up through its bases, so a derived class need
  // not repeat what its base checks. A component whose class is not found is passed over.
  for (const ClassInfo* cls = ClassOf(c); cls; cls = cls->base())
    if (cls->check) cls->check(fields, problems);
  for (const auto& p : problems) Fail(w.Field(p.field), p.problem);
}

void LevelChecks::CheckRefs(const ObjectDef& o, const std::string& parentPath, const std::vector<ObjectDef>* roots,
               const ObjectDef* prefabRoot) {
  // The parameter is this call's own copy, so a nested prefab becomes the root of "@./" for its
  // own subtree only; its siblings keep the outer one.
  if (o.prefabRoot) prefabRoot = &o;
  const std::string path = JoinPath(parentPath, o.name);
  const Where w{_shownFile(o.file), path, {}, {}};
  for (const auto& c : o.components) {
    for (const auto& f : c.fields) {
      // A value set on a copy (a placement's "set", a map's property) is the setter's to mend.
      const Where at{f.file.empty() ? w.file : std::string_view(_shownFile(f.file)), path, c.type, f.name};
      CheckField(f, roots, prefabRoot, at);
    }
    CheckOwnData(c, w.Component(c.type));
  }
  for (const auto& child : o.children) CheckRefs(child, path, roots, prefabRoot);
}

void LevelChecks::CheckLayers(const ObjectDef& o, const std::string& parentPath, const std::vector<std::string>& layers,
                 std::set<const ObjectDef*>& templatesSeen) {
  auto known = [&](const std::string& n) { return std::find(layers.begin(), layers.end(), n) != layers.end(); };
  const std::string path = JoinPath(parentPath, o.name);
  const Where w{_shownFile(o.file), path, {}, {}};
  if (!known(o.layer)) Fail(w.Field("layer"), "unknown layer \"" + o.layer + "\"");
  for (const auto& c : o.components)
    for (const auto& f : c.fields) {
      for (const auto& l : f.layers)
        if (!known(l)) Fail(w.Component(c.type).Field(f.name), "unknown layer \"" + l + "\"");
      // A template can sit in the value of any field, so the value is searched whatever the field
      // is called.
      CheckTemplateLayers(f.value, layers, templatesSeen);
    }
  for (const auto& child : o.children) CheckLayers(child, path, layers, templatesSeen);
}

// Templates are spawned into this scene, so their layers must be among its layers too.
void LevelChecks::CheckTemplateLayers(const Value& v, const std::vector<std::string>& layers,
                         std::set<const ObjectDef*>& seen) {
  // The template is marked as seen before its objects are walked, so one that leads back to itself
  // does not recurse forever, and one named by many fields is checked, and its errors reported,
  // once per set. Its paths start afresh at its own root.
  if (auto p = v.get<Prefab>(); p && p->def && seen.insert(p->def.get()).second)
    CheckLayers(*p->def, "", layers, seen);
  // Lists are searched element by element, and lists within lists by the same recursion.
  if (auto list = v.get<ValueList>())
    for (const auto& e : *list) CheckTemplateLayers(e, layers, seen);
}

}  // namespace ek::level
