/*
 * Turns level JSON into SceneDef and ObjectDef trees, gathering messages as it goes and handing
 * back null when the read found a problem. A scene goes from LoadScene through ParseScene into a
 * Context, which walks the parsed JSON from objects to components to fields. A prefab named on the
 * way goes through LevelLoader::UsePrefab, which answers from a cache or has ReadPrefab walk the
 * file with a Context of its own. These nested reads share the loader's _objectDepth, _prefabStack
 * and _limitHits, so the limits hold across files, and each step that raises a depth must lower it
 * again.
 */
#include "engine/data/LevelLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/data/CloseNames.h"
#include "engine/data/DataChecks.h"
#include "engine/data/LevelChecks.h"
#include "engine/data/LevelJson.h"
#include "engine/data/MapPlacements.h"

namespace ek {

using namespace level;

// Splits the text in order: '@', then the type after the first '#', then the path. "@./Door#Lever"
// gives type "Lever", relative, path "Door"; "@." is relative with an empty path; "@/A/B" and
// "@A/B" both give "A/B". A '#' with nothing after it is refused.
std::optional<RefDef> RefDef::Parse(const std::string& text) {
  if (text.empty() || text.front() != '@') return std::nullopt;
  RefDef r;
  r.text = text;
  std::string body = text.substr(1);
  if (auto hash = body.find('#'); hash != std::string::npos) {
    r.type = body.substr(hash + 1);
    body = body.substr(0, hash);
    if (r.type.empty()) return std::nullopt;
  }
  if (body == ".") {
    r.relative = true;
  } else if (body.rfind("./", 0) == 0) {
    r.relative = true;
    r.path = body.substr(2);
    if (r.path.empty()) return std::nullopt;
  } else {
    // One leading slash is dropped, so "@//A" still begins with a slash here and is refused by the
    // test for empty names below. "@#Type" leaves no path at all and is refused at once.
    if (!body.empty() && body.front() == '/') body.erase(0, 1);
    if (body.empty()) return std::nullopt;
    r.path = body;
  }
  // No empty names: "A//B" or "A/" name nothing.
  if (!r.path.empty() && (r.path.find("//") != std::string::npos || r.path.back() == '/' || r.path.front() == '/'))
    return std::nullopt;
  return r;
}

// ---- the reading of one file ------------------------------------------------------------

struct LevelLoader::Context {
  // The error list is the caller's: ParseScene passes a list for the scene, ReadPrefab the list of
  // the prefab's own entry, so a prefab's messages stay with it when it is used again.
  Context(LevelLoader& l, std::vector<std::string>& e, std::string dir)
      : loader(l), errors(e), shownDir(std::move(dir)) {}

  LevelLoader& loader;
  std::vector<std::string>& errors;
  std::string shownDir;  // the data folder's own name, leading every file in messages

  std::string Shown(const std::string& path) const { return shownDir.empty() ? path : shownDir + "/" + path; }
  // The same, kept for the whole read: messages view it.
  const std::string& ShownFile(const std::string& path) {
    // A std::map does not move its entries when it grows, so a reference handed out earlier stays
    // valid while more files are named. Where only views its strings and depends on this.
    auto it = _shown.find(path);
    if (it == _shown.end()) it = _shown.emplace(path, Shown(path)).first;
    return it->second;
  }
  std::map<std::string, std::string> _shown;
  int _templateHeight = 0;  // the highest template named by the components being read
  void Fail(const Where& w, const std::string& problem) { errors.push_back(w.Say(problem)); }
  // Must be declared after `errors`, which it is built from. The lambda holds `this`, so a Context
  // has to stay where it was made: a copy or a move would leave it pointing at the old one.
  LevelChecks checks{errors, [this](const std::string& file) -> const std::string& { return ShownFile(file); }};

  // -- values --

  std::optional<RefDef> Reference(const JsonNode& j, const Where& w, bool& ok) {
    // Null is a valid "no reference" and returns nullopt with `ok` untouched, so callers must look
    // at `ok` to tell it from a failure. `ok` is never set back to true here, which lets one flag
    // serve a whole list.
    if (j.is_null()) return std::nullopt;
    if (j.is_string()) {
      if (auto r = RefDef::Parse(j.get<std::string>())) return r;
    }
    Fail(w, "expected a reference \"@Path\" or \"@Path#Type\", got " + level::Shown(j));
    ok = false;
    return std::nullopt;
  }

  std::shared_ptr<const ObjectDef> UsePrefab(const std::string& path, const Where& w) {
    std::string problem;
    // The prefab's own messages are appended to `errors` first; Fail then adds one that names the
    // place that asked for it.
    auto def = loader.UsePrefab(path, errors, problem);
    if (!def) Fail(w, problem);
    return def;
  }

  // A plain (not reference) value of type `t`; false after reporting.
  bool Plain(const JsonNode& j, const FieldType& t, const Where& w, Value& out) {
    // Reports and returns false in one step for the cases below. The range is named only when the
    // value is made of numbers: 200000 for a float is told "from -100000 to 100000", while a
    // string is told just the expected type.
    auto expected = [&] {
      std::string range;
      if (IsNumeric(j) && (t.kind == FieldKind::Float || t.kind == FieldKind::Vec2 || t.kind == FieldKind::Vec3))
        range = RangeNote(kMaxFieldNumber);
      else if (IsNumeric(j) && t.kind == FieldKind::Color)
        range = " from 0 to 1";
      Fail(w, "expected " + t.Describe() + range + ", got " + level::Shown(j));
      return false;
    };
    switch (t.kind) {
      case FieldKind::Bool:
        if (!j.is_boolean()) return expected();
        out = Value(j.get<bool>());
        return true;
      case FieldKind::Int:
        if (auto i = Integer(j)) { out = Value(*i); return true; }
        return expected();
      case FieldKind::Float:
        if (auto n = Number(j)) { out = Value(*n); return true; }
        return expected();
      case FieldKind::String:
        if (!j.is_string()) return expected();
        out = Value(j.get<std::string>());
        return true;
      case FieldKind::Vec2:
        if (auto v = Vector(j, 2, 2)) { out = Value(v->xy()); return true; }
        return expected();
      case FieldKind::Vec3:
        if (auto v = Vector(j, 2, 3)) { out = Value(*v); return true; }
        return expected();
      case FieldKind::Color:
        if (auto c = ColourOf(j)) { out = Value(*c); return true; }
        return expected();
      case FieldKind::Enum: {
        if (!j.is_string()) return expected();
        // An enum is stored as its position in enumNames: with the names A, B, C, the text "C"
        // becomes 2. Matching is exact, so case counts.
        const auto name = j.get<std::string>();
        auto it = std::find(t.enumNames.begin(), t.enumNames.end(), name);
        if (it == t.enumNames.end()) return expected();
        out = Value(static_cast<int>(it - t.enumNames.begin()));
        return true;
      }
      case FieldKind::Prefab: {
        // Null means no template and is accepted; an empty string is refused.
        if (j.is_null()) { out = Value(Prefab{}); return true; }
        if (!j.is_string() || j.get<std::string>().empty()) return expected();
        const auto path = j.get<std::string>();
        // A template counts as a child of the object that names it: checks walk into it from
        // there, so it adds to the depth as a placed prefab does.
        ++loader._objectDepth;
        // _objectDepth counts the objects above the one being read. It is raised for this call so
        // that the template's file is read as if its root were a child of the naming object, and
        // lowered again before the test below.
        auto def = UsePrefab(path, w);
        --loader._objectDepth;
        if (!def) return false;
        // The naming object stands at level _objectDepth + 1 and the template reaches def->height
        // levels below it. With _objectDepth 97, a template of height 2 ends at 97 + 1 + 2 = 100
        // and is accepted; one of height 3 ends at 101 and is refused. The test is needed even
        // after a good read, since a cached template was measured at another depth.
        if (loader._objectDepth + 1 + def->height > kMaxObjectDepth) {
          TooDeep(w, " (template \"" + path + "\" adds " + std::to_string(def->height) + " levels at level " +
                         std::to_string(loader._objectDepth + 2) + ")");
          return false;
        }
        _templateHeight = std::max(_templateHeight, def->height);
        out = Value(Prefab{InternedName(path), def});
        return true;
      }
      case FieldKind::List: {
        if (!j.is_array() || !t.element) return expected();
        ValueList list;
        // A bad element does not end the loop, so one read reports the problems of all elements.
        // `out` is filled even then; the false result is what tells the caller to drop it.
        bool ok = true;
        for (const auto& e : j) {
          Value v;
          if (Plain(e, *t.element, w, v)) list.push_back(std::move(v));
          else ok = false;
        }
        out = Value(std::move(list));
        return ok;
      }
      // Field takes references, layer masks and calls before it gets here, so those kinds arrive
      // only as elements of a list that Field does not handle itself, such as a list of calls, and
      // are refused.
      default:
        return expected();
    }
  }

  std::optional<CallDef> Call(const JsonNode& j, const Where& w) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) {
      Fail(w, "expected a call {\"target\": \"@Path#Type\", \"call\": \"Operation\"}, got " + level::Shown(j));
      return std::nullopt;
    }
    // An extra key refuses the call, so a misspelt "arg" is reported instead of the call running
    // without its argument.
    for (const auto& [key, value] : j.items())
      if (key != "target" && key != "call" && key != "arg") {
        Fail(w, "unknown key \"" + std::string(key) + "\" in a call");
        return std::nullopt;
      }
    bool ok = true;
    auto target = Reference(j["target"], w, ok);
    if (!ok) return std::nullopt;
    // Reference accepts null as "no reference", so an explicit null target passes the test of `ok`
    // and has to be caught here.
    if (!target) {
      Fail(w, "a call needs a target");
      return std::nullopt;
    }
    CallDef call{*target, j["call"].get<std::string>(), std::nullopt};
    if (j.contains("arg")) {
      auto arg = Integer(j["arg"]);
      if (!arg) {
        Fail(w, "expected an int \"arg\", got " + level::Shown(j["arg"]));
        return std::nullopt;
      }
      call.arg = *arg;
    }
    return call;
  }

  // One field of a component, converted to its registered type.
  std::optional<FieldDef> Field(const JsonNode& j, const FieldInfo& info, const Where& w) {
    // Chooses the shape by the registered type, not by the JSON: a reference, a list of
    // references, layer names, calls, or else a plain value made by Plain. Nullopt means that the
    // problem has been reported.
    FieldDef f;
    f.name = info.name;
    f.kind = info.type.kind;
    f.componentType = info.type.componentType;
    const FieldType& t = info.type;
    if (IsReferenceKind(t.kind)) {
      bool ok = true;
      f.shape = FieldDef::Shape::Ref;
      // The Ref shape holds exactly one entry, which is empty when the JSON says null.
      f.refs.push_back(Reference(j, w, ok));
      return ok ? std::optional(std::move(f)) : std::nullopt;
    }
    if (t.kind == FieldKind::List && t.element && IsReferenceKind(t.element->kind)) {
      if (!j.is_array()) {
        Fail(w, "expected " + t.Describe() + ", got " + level::Shown(j));
        return std::nullopt;
      }
      f.shape = FieldDef::Shape::RefList;
      // For a list, the kind and component type become those of the element, so a reader of the
      // FieldDef finds what each reference must point at; `shape` alone still tells that it was a
      // list.
      f.kind = t.element->kind;
      f.componentType = t.element->componentType;
      bool ok = true;
      f.refs.reserve(j.size());
      // A null element stays as an empty entry, so positions match the array in the file: ["@A",
      // null, "@B"] gives three entries.
      for (const auto& e : j) f.refs.push_back(Reference(e, w, ok));
      return ok ? std::optional(std::move(f)) : std::nullopt;
    }
    if (t.kind == FieldKind::LayerMask) {
      if (!j.is_array() || !std::all_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_string(); })) {
        Fail(w, "expected " + t.Describe() + ", got " + level::Shown(j));
        return std::nullopt;
      }
      f.shape = FieldDef::Shape::Layers;
      // Layers are kept as names, since a component is read without the scene's layer list, and a
      // prefab may serve scenes with different lists. ReadScene passes that list to CheckLayers
      // later.
      for (const auto& e : j) f.layers.push_back(e.get<std::string>());
      return f;
    }
    if (t.kind == FieldKind::Calls) {
      if (!j.is_array()) {
        Fail(w, "expected " + t.Describe() + ", got " + level::Shown(j));
        return std::nullopt;
      }
      f.shape = FieldDef::Shape::Calls;
      f.calls.reserve(j.size());
      bool ok = true;
      for (const auto& e : j) {
        if (auto c = Call(e, w)) f.calls.push_back(std::move(*c));
        else ok = false;
      }
      return ok ? std::optional(std::move(f)) : std::nullopt;
    }
    if (!Plain(j, t, w, f.value)) return std::nullopt;
    return f;
  }

  // A component key (other than "type") of class `cls`, or `enabled`.
  void ComponentKey(ComponentDef& c, const ClassInfo& cls, std::string_view key, const JsonNode& value,
                    const Where& w, const std::string& setBy = "") {
    // Serves both a component's own keys and the overrides of a placement; `setBy` is the placing
    // file for an override and empty otherwise.
    const Where at = w.Field(key);
    // Handled before the class is searched, so "enabled" here always means the component's own
    // switch, never a registered field of that name.
    if (key == "enabled") {
      if (value.is_boolean()) c.enabled = value.get<bool>();
      else Fail(at, "expected bool, got " + level::Shown(value));
      return;
    }
    const FieldInfo* info = cls.FindField(key);
    if (!info) {
      // Only fields that level data may set are offered in the message, so it does not suggest a
      // name that the next test would refuse.
      std::vector<std::string> fields;
      for (const FieldInfo* f : cls.AllFields())
        if (f->levelData && f->set) fields.push_back(f->name);
      Fail(at, "unknown field: " + cls.name + " has no field \"" + std::string(key) + "\"" +
                   KnownNames(std::string(key), fields));
      return;
    }
    if (!info->levelData || !info->set) {
      Fail(at, "\"" + std::string(key) + "\" is runtime state of " + cls.name + ": level data cannot set it");
      return;
    }
    if (auto f = Field(value, *info, at)) {
      f->file = setBy;
      CheckNamedFile(cls, *f, at);
      // Removing the old entry first keeps one entry per field name. If a prefab sets speed to 3
      // and a placement overrides it with 5, the copy holds a single speed of 5. A value that
      // fails to convert never gets here, so the earlier one stays.
      std::erase_if(c.fields, [&](const FieldDef& old) { return old.name == key; });
      c.fields.push_back(std::move(*f));
    }
  }

  // A field naming a data file that its subsystem checks (a tile map) must name a sound one.
  void CheckNamedFile(const ClassInfo& cls, const FieldDef& f, const Where& w) {
    const std::string* text = f.value.get<std::string>();
    if (!text) return;
    // Walks from the class up through its bases, and the first check found for this field name
    // decides; checks registered on bases further up are not run.
    for (const ClassInfo* c = &cls; c; c = c->base())
      if (const FieldCheck* check = FindFieldCheck(c->name, f.name)) {
        // The key uses the class that owns the check, not the component's class, so derived types
        // naming the same file share one result. The result lives in the loader: the file is
        // checked once, and a later change on disk is not noticed by the same loader. An empty
        // result means the file is sound.
        const std::string key = c->name + '\n' + f.name + '\n' + *text;
        auto known = loader._fileChecks.find(key);
        if (known == loader._fileChecks.end())
          known = loader._fileChecks.emplace(key, (*check)(loader.dataDir(), *text)).first;
        if (!known->second.empty()) Fail(w, known->second);
        return;
      }
  }

  // Nullopt comes back only when no usable type is found. Bad fields are reported but still leave
  // a component, so the rest of it is read and its problems show in the same run. The type is
  // looked up before any field, since the class decides how each field is read.
  std::optional<ComponentDef> Component(const JsonNode& j, const Where& w) {
    if (!j.is_object()) {
      Fail(w, "expected a component {\"type\": ...}, got " + level::Shown(j));
      return std::nullopt;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
      Fail(w, "a component needs a \"type\"");
      return std::nullopt;
    }
    ComponentDef c;
    c.type = j["type"].get<std::string>();
    const Where at = w.Component(c.type);
    const ClassInfo* cls = Registry::Get().Find(c.type);
    if (!cls) {
      std::vector<std::string> types;
      for (const ClassInfo* known : Registry::Get().All())
        if (known->create) types.push_back(known->name);
      Fail(at, "unknown component type \"" + c.type + "\"" + DidYouMean(c.type, types));
      return std::nullopt;
    }
    if (!cls->create) {
      Fail(at, c.type + " is an abstract base: name one of its kinds");
      return std::nullopt;
    }
    c.info = cls;
    c.fields.reserve(j.size() - 1);  // every key but "type"
    for (const auto& [key, value] : j.items())
      if (key != "type") ComponentKey(c, *cls, key, value, at);
    return c;
  }

  // -- objects --

  void Transform3(const JsonNode& value, std::string_view key, Vec3& out, const Where& w) {
    // A refused value leaves `out` as it was, which for a placement is the prefab's own value.
    const double limit = key == "scale" ? kMaxScale : kMaxCoordinate;
    if (auto v = Vector(value, 2, 3, limit)) out = *v;
    else Fail(w.Field(key), "expected [x, y, z]" + (IsNumeric(value) ? RangeNote(limit) : "") + ", got " +
                                level::Shown(value));
  }

  // The keys that objects and prefab placements share; false for any other key.
  bool CommonKey(std::string_view key, const JsonNode& value, ObjectDef& o, const Where& w) {
    // Returns true for a key it knows even when the value is bad: that has been reported already,
    // and false would make the caller add an "unknown key" message.
    if (key == "name") {
      if (value.is_string() && !value.get<std::string_view>().empty()) o.name = value.get<std::string>();
      else Fail(w.Field("name"), "expected a non-empty string, got " + level::Shown(value));
    } else if (key == "position") {
      Transform3(value, key, o.position, w);
    } else if (key == "rotation") {
      Transform3(value, key, o.rotation, w);
    } else if (key == "scale") {
      Transform3(value, key, o.scale, w);
    } else if (key == "active") {
      if (value.is_boolean()) o.active = value.get<bool>();
      else Fail(w.Field("active"), "expected bool, got " + level::Shown(value));
    } else {
      return false;
    }
    return true;
  }

  ObjectDef Object(const JsonNode& j, const std::string& file, const std::string& parentPath) {
    if (j.is_object() && j.contains("prefab")) return Placement(j, file, parentPath);
    ObjectDef o;
    o.file = file;
    // Where holds views, so the shown file name and the path below must be named variables that
    // live as long as `w`; a temporary string would leave the views dangling.
    const std::string& shown = ShownFile(file);
    const Where fileWhere{shown, {}, {}, {}};
    if (!j.is_object()) {
      Fail(fileWhere.Object(JoinPath(parentPath, "?")), "expected an object {\"name\": ...}, got " + level::Shown(j));
      return o;
    }
    // The name is fetched ahead of the pass over the keys, so that messages about any key carry
    // the object's full path wherever "name" stands in the file.
    if (auto name = j.find("name"); name && name->is_string()) o.name = name->get<std::string>();
    const std::string path = JoinPath(parentPath, o.name);
    const Where w = fileWhere.Object(path);
    // One pass over the keys, in key order (the same order every time the file is read).
    for (const auto& [key, value] : j.items()) {
      if (CommonKey(key, value, o, w)) continue;
      if (key == "tag" || key == "layer") {
        if (value.is_string()) (key == "tag" ? o.tag : o.layer) = value.get<std::string>();
        else Fail(w.Field(key), "expected a string, got " + level::Shown(value));
      } else if (key == "components") {
        if (!value.is_array()) {
          Fail(w.Field(key), "expected an array of components");
        } else {
          o.components.reserve(value.size());
          // Starts from 0 so that only templates named by this object's components raise its
          // height.
          const int outer = std::exchange(_templateHeight, 0);
          for (const auto& c : value)
            if (auto def = Component(c, w)) o.components.push_back(std::move(*def));
          // A template counts as a child: if the highest is 3 levels, this object is at least 4.
          // The maximum is needed because "children" may have been read first and set a greater
          // height.
          if (_templateHeight > 0) o.height = std::max(o.height, 1 + _templateHeight);
          _templateHeight = outer;
        }
      } else if (key == "children") {
        Children(value, o, file, path, w);
        for (const ObjectDef& child : o.children) o.height = std::max(o.height, child.height + 1);
      } else {
        Fail(w, "unknown key \"" + std::string(key) + "\"");
      }
    }
    return o;
  }

  void Children(const JsonNode& children, ObjectDef& o, const std::string& file, const std::string& path, const Where& w) {
    // This object stands at level _objectDepth + 1 and its children one below. With _objectDepth
    // 98 it is at level 99 and children at 100 are allowed; with 99 the array is refused, even an
    // empty one. The guard comes before the recursion, so the depth of Object's calls is bounded
    // too.
    if (!children.is_array()) {
      Fail(w.Field("children"), "expected an array of objects");
    } else if (loader._objectDepth + 1 >= kMaxObjectDepth) {
      TooDeep(w.Field("children"));
    } else {
      ++loader._objectDepth;
      o.children.reserve(children.size());
      for (const auto& c : children) o.children.push_back(Object(c, file, path));
      --loader._objectDepth;
    }
  }

  void TooDeep(const Where& w, const std::string& why = "") {
    // The count lets ReadPrefab notice that a limit was met during its read, which the text of the
    // messages would not tell it.
    ++loader._limitHits;
    Fail(w, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels" + why);
  }

  // {"prefab": FILE, "name": ..., "position": ..., "set": {"Type.field": value}}
  ObjectDef Placement(const JsonNode& j, const std::string& file, const std::string& parentPath) {
    // Copies the prefab's tree, then applies the placement's keys to the copy. On failure the
    // nearly empty object goes back to the parent's list; the reported error keeps the whole file
    // from being used.
    const std::string& shown = ShownFile(file);
    const Where fileWhere{shown, {}, {}, {}};
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    std::string path = JoinPath(parentPath, name.empty() ? "?" : name);
    Where w = fileWhere.Object(path);
    ObjectDef o;
    o.file = file;
    if (!j["prefab"].is_string() || j["prefab"].get<std::string>().empty()) {
      Fail(w.Field("prefab"), "expected a prefab file \"prefabs/NAME.json\", got " + level::Shown(j["prefab"]));
      return o;
    }
    const auto prefabPath = j["prefab"].get<std::string>();
    auto def = UsePrefab(prefabPath, w);
    if (!def) return o;
    // A prefab read before, elsewhere, is not read again: its height tells how deep it reaches.
    if (loader._objectDepth + def->height > kMaxObjectDepth) {
      TooDeep(w, " (prefab \"" + prefabPath + "\" adds " + std::to_string(def->height) + " levels at level " +
                     std::to_string(loader._objectDepth + 1) + ")");
      return o;
    }
    // The prefab is shared by all its placements and is const, so the changes below must be made
    // on this copy. The assignment also replaces o.file with the one recorded in the prefab's
    // tree.
    o = *def;
    // Without a name of its own the placement takes the prefab's, and the path is made again
    // because it held "?" until now. `w` must be set again too, since it views `path`.
    if (name.empty()) {
      path = JoinPath(parentPath, o.name);
      w = fileWhere.Object(path);
    }
    o.prefabRoot = true;
    o.prefabFile = prefabPath;
    // Counts from 0 for this placement's overrides. If the prefab has height 3 and an override
    // names a template of height 2, the copy gets height 5, whichever object received it.
    const int outer = std::exchange(_templateHeight, 0);
    for (const auto& [key, value] : j.items()) {
      if (key == "prefab" || CommonKey(key, value, o, w)) continue;
      if (key == "set") Overrides(value, o, w, file);
      else Fail(w, "unknown key \"" + std::string(key) + "\" in a prefab placement");
    }
    // An override may name a template on any object of the copy: count it from the deepest.
    if (_templateHeight > 0) o.height = def->height + _templateHeight;
    _templateHeight = outer;
    return o;
  }

  void Overrides(const JsonNode& set, ObjectDef& root, const Where& w, const std::string& file) {
    if (!set.is_object()) {
      Fail(w.Field("set"), "expected {\"Type.field\": value}, got " + level::Shown(set));
      return;
    }
    for (const auto& [key, value] : set.items()) {
      // The first dot splits the key, so "Mover.a.b" means type "Mover" and field "a.b". A key
      // with no dot, or with nothing before or after it, is reported and the others are still
      // applied.
      const auto dot = key.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
        Fail(w.Field("set"), "\"" + std::string(key) + "\" is not \"Type.field\"");
        continue;
      }
      const std::string type(key.substr(0, dot)), field(key.substr(dot + 1));
      std::string problem;
      ComponentDef* target = FindOverrideTarget(root, type, problem);
      if (!target) {
        Fail(w.Component(type).Field(field), problem);
        continue;
      }
      // ClassOf cannot be null here: FindOverrideTarget returns only components whose class it
      // found. The field is looked up in the component's actual class, so an override that names a
      // base type can still set a field of the derived one.
      ComponentKey(*target, *ClassOf(*target), field, value, w.Component(type), file);
    }
  }

  // The component of `type` in a placed copy: on the root first, else the one in its subtree.
  static ComponentDef* FindOverrideTarget(ObjectDef& root, const std::string& type, std::string& problem) {
    // The pointers lead into the tree's own vectors and hold only while no component or object is
    // added or removed. Overrides uses each target before it searches for the next.
    auto matches = [&](ObjectDef& o) {
      std::vector<ComponentDef*> found;
      for (auto& c : o.components)
        if (const ClassInfo* cls = ClassOf(c); cls && cls->IsA(type)) found.push_back(&c);
      return found;
    };
    auto onRoot = matches(root);
    // A single match on the root wins without looking below, so a second one deeper down does not
    // make the name ambiguous.
    if (onRoot.size() == 1) return onRoot.front();
    if (onRoot.size() > 1) {
      problem = "ambiguous: the prefab's root has " + std::to_string(onRoot.size()) + " " + type + " components";
      return nullptr;
    }
    std::vector<ComponentDef*> below;
    // An explicit stack visits the whole subtree. The order does not matter, because a result is
    // accepted only when there is exactly one.
    std::vector<ObjectDef*> stack;
    for (auto& c : root.children) stack.push_back(&c);
    while (!stack.empty()) {
      ObjectDef* o = stack.back();
      stack.pop_back();
      for (auto* c : matches(*o)) below.push_back(c);
      for (auto& c : o->children) stack.push_back(&c);
    }
    if (below.size() == 1) return below.front();
    problem = below.empty() ? "the prefab has no " + type + " component"
                            : "ambiguous: the prefab has " + std::to_string(below.size()) + " " + type + " components";
    return nullptr;
  }

  // -- the scene --

  void ReadScene(const JsonNode& j, SceneDef& scene) {
    const Where w{ShownFile(scene.file), {}, {}, {}};
    if (!j.is_object()) {
      Fail(w, "expected a scene {\"name\", \"layers\", \"objects\"}, got " + level::Shown(j));
      return;
    }
    // Reads every key but "objects", which is left for afterwards, so the layer list is complete
    // before any object is read, wherever the file puts it.
    for (const auto& [key, value] : j.items()) {
      if (key == "name") {
        if (value.is_string()) scene.name = value.get<std::string>();
        else Fail(w.Field(key), "expected a string, got " + level::Shown(value));
      } else if (key == "layers") {
        Layers(value, scene.layers, w.Field(key));
      } else if (key == "ignoreCollisions") {
        IgnoreCollisions(value, scene.ignoreCollisions, w.Field(key));
      } else if (key == "gravity") {
        if (auto g = Vector(value, 2, 2)) scene.gravity = g->xy();
        else Fail(w.Field(key), "expected [x, y], got " + level::Shown(value));
      } else if (key != "objects") {
        Fail(w, "unknown key \"" + std::string(key) + "\"");
      }
    }
    if (auto objects = j.find("objects")) {
      if (!objects->is_array()) {
        Fail(w.Field("objects"), "expected an array of objects");
      } else {
        scene.objects.reserve(objects->size());
        for (const auto& o : *objects) scene.objects.push_back(Object(o, scene.file, ""));
      }
    }
    // The maps' objects are the scene's own: made now, checked with the rest.
    PlaceSceneMaps(scene, loader, errors);
    // Layers are known now: check the pairs and the whole tree.
    CheckIgnoredLayers(scene, w.Field("ignoreCollisions"));
    std::set<const ObjectDef*> templates;
    for (const auto& o : scene.objects) {
      checks.CheckLayers(o, "", scene.layers, templates);
      checks.CheckRefs(o, "", &scene.objects, nullptr);
    }
  }

  // [["Enemy", "Enemy"], ["Arrow", "Coin"]]: the pairs of layers that do not collide.
  void IgnoreCollisions(const JsonNode& l, std::vector<std::pair<std::string, std::string>>& pairs, const Where& w) {
    const auto isPair = [](const JsonNode& e) {
      return e.is_array() && e.size() == 2 && std::all_of(e.begin(), e.end(), [](const JsonNode& n) { return n.is_string(); });
    };
    if (!l.is_array() || !std::all_of(l.begin(), l.end(), isPair)) {
      Fail(w, "expected an array of layer pairs [[\"A\", \"B\"], ...], got " + level::Shown(l));
      return;
    }
    for (const auto& e : l) pairs.emplace_back(e[std::size_t{0}].get<std::string>(), e[std::size_t{1}].get<std::string>());
  }

  // The physics world gives the first 16 layers a collision bit each (Box2D's filter bits);
  // later layers collide with everything.
  void CheckIgnoredLayers(const SceneDef& scene, const Where& w) {
    // Positions are counted after Layers has put "Default" first. A file listing 16 layers without
    // "Default" therefore has its last one at position 16, which is too late to be kept apart.
    constexpr std::size_t kFilterBits = 16;
    for (const auto& [a, b] : scene.ignoreCollisions) {
      // A pair such as ["Enemy", "Enemy"] with an unknown name fails twice with the same text;
      // ParseScene passes on only one of them.
      for (const std::string& name : {a, b}) {
        const auto at = std::find(scene.layers.begin(), scene.layers.end(), name);
        if (at == scene.layers.end())
          Fail(w, "unknown layer \"" + name + "\"");
        else if (static_cast<std::size_t>(at - scene.layers.begin()) >= kFilterBits)
          Fail(w, "layer \"" + name + "\" is not among the first 16 layers, which alone can be kept apart");
      }
    }
  }

  // "Default" is always layer 0, written or not.
  void Layers(const JsonNode& l, std::vector<std::string>& layers, const Where& w) {
    if (!l.is_array() || !std::all_of(l.begin(), l.end(), [](const JsonNode& e) { return e.is_string(); })) {
      Fail(w, "expected an array of layer names, got " + level::Shown(l));
      return;
    }
    // The written list replaces whatever the scene held before. ["Enemy"] becomes ["Default",
    // "Enemy"], so Enemy is layer 1.
    layers.clear();
    for (const auto& e : l) layers.push_back(e.get<std::string>());
    if (layers.empty() || layers.front() != "Default") layers.insert(layers.begin(), "Default");
    // Counted with the added "Default": 32 names without it make 33 and are refused.
    if (layers.size() > 32) Fail(w, "at most 32 layers");
  }
};

// ---- the loader -------------------------------------------------------------------------

LevelLoader::LevelLoader(std::string dataDir) : _dataDir(std::move(dataDir)) {}

bool LevelLoader::ReadFile(const std::string& path, std::string& text, std::string& error, bool& missing) const {
  const std::string full = _dataDir.empty() ? path : _dataDir + "/" + path;
  std::error_code ec;
  // Tells a missing file from one that cannot be read, for the caller's message only; the read
  // below is tried either way. With the error code, the test reports a failure through `ec`
  // instead of throwing.
  missing = !std::filesystem::is_regular_file(full, ec);
  return ReadLevelFile(full, text, error);
}

// Leaves two kinds of report: `errors` receives the messages found inside the prefab, and
// `problem` says why the result is null, for the caller to attach to the place that named the
// file.
std::shared_ptr<const ObjectDef> LevelLoader::UsePrefab(const std::string& path, std::vector<std::string>& errors,
                                                        std::string& problem) {
  // Must come before the cache: a file still being read is not in it yet, so a cycle would start
  // reading it again. If a.json places b.json and that places a.json, the message is "prefab
  // cycle: a.json -> b.json -> a.json". Paths are compared as text.
  if (std::find(_prefabStack.begin(), _prefabStack.end(), path) != _prefabStack.end()) {
    std::string chain;
    for (auto it = std::find(_prefabStack.begin(), _prefabStack.end(), path); it != _prefabStack.end(); ++it)
      chain += *it + " -> ";
    problem = "prefab cycle: " + chain + path;
    return nullptr;
  }
  if (_prefabStack.size() >= static_cast<std::size_t>(kMaxPrefabDepth)) {
    ++_limitHits;
    problem = "prefabs nested deeper than " + std::to_string(kMaxPrefabDepth) + " files: " + _prefabStack.front() +
              " -> ... -> " + _prefabStack.back() + " -> " + path;
    return nullptr;
  }
  // Holds the result when it is not to be kept, so that `e` below can refer to either this or the
  // cached entry.
  PrefabEntry fresh;
  auto it = _prefabs.find(path);
  if (it == _prefabs.end()) {
    fresh = ReadPrefab(path);
    if (fresh.keep) it = _prefabs.emplace(path, std::move(fresh)).first;
  }
  const PrefabEntry& e = it == _prefabs.end() ? fresh : it->second;
  // The stored messages are handed out on every use, not just the first, so each caller that uses
  // a broken prefab sees errors and is refused in turn.
  errors.insert(errors.end(), e.errors.begin(), e.errors.end());
  if (!e.def) {
    problem = e.missing ? "missing prefab file \"" + path + "\""
              : !e.unreadable.empty() ? "prefab \"" + path + "\": " + e.unreadable
                                      : "prefab \"" + path + "\" is refused";
  }
  return e.def;
}

LevelLoader::PrefabEntry LevelLoader::ReadPrefab(const std::string& path) {
  PrefabEntry entry;
  std::string text;
  if (!ReadFile(path, text, entry.unreadable, entry.missing)) return entry;
  // Has to be worked out before the path is pushed, which would make every read look nested.
  const bool nested = _objectDepth > 0 || !_prefabStack.empty();
  const int limitHitsBefore = _limitHits;
  // The path stays on the stack during the whole walk, which is how UsePrefab recognises a cycle.
  // It is popped after a failed parse as well.
  _prefabStack.push_back(path);
  Context ctx{*this, entry.errors, BaseName(_dataDir)};
  JsonTree tree;
  if (ParseJson(text, ctx.Shown(path), tree, entry.errors)) {
    auto def = std::make_shared<ObjectDef>(ctx.Object(tree.root(), path, ""));
    def->prefabRoot = true;
    def->prefabFile = path;
    // A prefab alone has no scene, so null stands where ReadScene passes the scene's objects.
    ctx.checks.CheckRefs(*def, "", nullptr, nullptr);
    // Messages of prefabs used inside this one went into the same list, so a problem at any depth
    // refuses the outer prefab too.
    if (entry.errors.empty()) entry.def = std::move(def);
  }
  _prefabStack.pop_back();
  // A limit met in a nested read may be due to the place, not the file: a prefab of 10 levels
  // fails when first named at level 95 but fits at level 1. Such a result is not kept, so the next
  // use reads the file again. Read from the top, the result belongs to the file itself and is
  // kept.
  entry.keep = !(nested && _limitHits != limitHitsBefore);
  return entry;
}

std::shared_ptr<const ObjectDef> LevelLoader::LoadPrefab(const std::string& path, std::vector<std::string>& errors) {
  std::string problem;
  const std::size_t before = errors.size();
  auto def = UsePrefab(path, errors, problem);
  // A refused prefab has already added its own messages. Only when nothing was added, as for a
  // missing file, is `problem` turned into one, so a null result comes with at least one message.
  if (!def && errors.size() == before) errors.push_back(BaseName(_dataDir) + "/" + path + ": " + problem);
  return def;
}

std::shared_ptr<const SceneDef> LevelLoader::LoadScene(const std::string& path, std::vector<std::string>& errors) {
  std::string text, error;
  bool missing = false;
  if (!ReadFile(path, text, error, missing)) {
    errors.push_back(BaseName(_dataDir) + "/" + path + ": " + (missing ? "missing scene file (" + error + ")" : error));
    return nullptr;
  }
  return ParseScene(path, text, errors);
}

std::shared_ptr<const SceneDef> LevelLoader::ParseScene(const std::string& path, const std::string& text,
                                                        std::vector<std::string>& errors) {
  // A separate list, so that the result depends on this scene alone and not on messages the caller
  // had gathered before.
  std::vector<std::string> found;
  Context ctx{*this, found, BaseName(_dataDir)};
  auto scene = std::make_shared<SceneDef>();
  scene->file = path;
  JsonTree tree;
  if (ParseJson(text, ctx.ShownFile(path), tree, found)) ctx.ReadScene(tree.root(), *scene);
  // A prefab used twice reports its problems once.
  std::set<std::string> seen;
  for (auto& e : found)
    if (seen.insert(e).second) errors.push_back(e);
  // Tests `found`, not `errors`, and so refuses the scene for a problem of any prefab or map it
  // uses.
  if (!found.empty()) return nullptr;
  // A scene without a name takes it from its file: "scenes/Cave.json" gives "Cave". Only the last
  // dot and what follows it are cut, and a name without a dot is kept whole.
  if (scene->name.empty()) {
    scene->name = BaseName(path);
    scene->name = scene->name.substr(0, scene->name.rfind('.'));
  }
  return scene;
}

}  // namespace ek
