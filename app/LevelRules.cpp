/*
 * Walks a scene's object tree once and gathers a tally of the components and tags the rules care
 * about, along with the paths named by references and calls. The walk runs in the constructor of
 * Rules, so the checks after it read a finished tally and don't depend on each other's order. The
 * level checks run only for a scene that IsLevel accepts; the text, signal and route checks run
 * for any scene handed in. Messages go to the caller's list, and the scene itself is left
 * unchanged.
 */
#include "app/LevelRules.h"

#include <set>

#include "engine/data/LevelJson.h"

namespace ek {

namespace {

// A component met on the walk, with where it is.
struct Met {
  // Both pointers lead into the SceneDef being checked, so a Met is good only while that
  // definition stays alive and its vectors unchanged.
  const ObjectDef* object;
  const ComponentDef* component;
  std::string path;
};

// What a walk over a scene's objects finds.
struct Survey {
  int finishZones = 0, stars = 0, startParamets = 0, knights = 0;
  std::vector<Met> navigators, texts, signals;  // signals: triggers and levers, which others hear
  std::vector<Met> walkers;                     // what walks a route of points
  // Held as full paths from the root, the same form as Met::path, so a plain look-up tells whether
  // an object is referred to.
  std::set<std::string> referenced;             // paths that some reference or call names
};

// A component without class info counts as no kind at all. IsA is asked rather than the type name
// compared, so one component may answer to several kinds.
bool IsKind(const ComponentDef& c, const char* type) { return c.info && c.info->IsA(type); }

const FieldDef* FieldOf(const ComponentDef& c, const std::string& name) {
  // Searched from the back, so when a name was written twice the later entry is the one the rules
  // judge.
  for (auto it = c.fields.rbegin(); it != c.fields.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// The path from the scene's root that a reference names; `prefabRoot` is where "@./" starts.
std::string Absolute(const RefDef& r, const std::string& prefabRoot) {
  // With a prefab root of "Map/Gate", a relative "Door" becomes "Map/Gate/Door", and an empty
  // relative path means "Map/Gate" itself.
  if (!r.relative) return r.path;
  return r.path.empty() ? prefabRoot : level::JoinPath(prefabRoot, r.path);
}

// `prefabRoot` is taken by value, so a change made here reaches this object's descendants but not
// its siblings.
void SurveyObject(const ObjectDef& o, const std::string& parent, std::string prefabRoot, Survey& s) {
  const std::string path = level::JoinPath(parent, o.name);
  // Has to come before the fields are read: a prefab's own root resolves its relative references
  // against itself, and a nested prefab replaces the outer root.
  if (o.prefabRoot) prefabRoot = path;
  if (o.tag == "Star") ++s.stars;
  for (const ComponentDef& c : o.components) {
    if (IsKind(c, "FinishZone")) ++s.finishZones;
    if (IsKind(c, "Player")) ++s.knights;
    if (IsKind(c, "StartParamets")) ++s.startParamets;
    if (IsKind(c, "LevelNavigator")) s.navigators.push_back({&o, &c, path});
    if (IsKind(c, "Text")) s.texts.push_back({&o, &c, path});
    if (IsKind(c, "TriggerAction") || IsKind(c, "Lever")) s.signals.push_back({&o, &c, path});
    if (IsKind(c, "EnemyMover") || IsKind(c, "EnemyPatrol") || IsKind(c, "Animals")) s.walkers.push_back({&o, &c, path});
    for (const FieldDef& f : c.fields) {
      // A list of references may hold unset entries, which name nothing and are skipped.
      for (const auto& r : f.refs)
        if (r) s.referenced.insert(Absolute(*r, prefabRoot));
      for (const CallDef& call : f.calls) s.referenced.insert(Absolute(call.target, prefabRoot));
    }
  }
  for (const ObjectDef& child : o.children) SurveyObject(child, path, prefabRoot, s);
}

class Rules {
 public:
  // Keeps references to all three arguments, so they must outlive the object.
  Rules(const SceneDef& def, const std::string& shownDir, std::vector<std::string>& errors)
      : _def(def), _dir(shownDir), _errors(errors) {
    for (const ObjectDef& o : def.objects) SurveyObject(o, "", "", _survey);
  }

  // A scene of the build order where the knight plays (not the menu, not a picture).
  bool IsLevel(int buildIndex) const { return buildIndex > 0 && _survey.knights > 0; }

  void Level(int buildIndex, int sceneCount) {
    const std::string level = "a level of the build order (index " + std::to_string(buildIndex) + ")";
    if (_survey.finishZones == 0)
      Say(level + " has no finish zone: place prefabs/finish_zone.json where the knight wins");
    // The count must be exact: two stars and four stars are both reported.
    if (_survey.stars != 3)
      Say(level + " has " + std::to_string(_survey.stars) + " star" + (_survey.stars == 1 ? "" : "s") +
          " (objects tagged \"Star\"), and a level has three: place prefabs/star.json");
    if (_survey.startParamets == 0)
      Say(level + " has no StartParamets: without it the knight's weapons do no damage when the level is "
                  "started on its own (give the HUD's object, or one of its own, a StartParamets component)");
    for (const Met& m : _survey.navigators) NextLevel(m, sceneCount);
  }

  void Texts() {
    for (const Met& m : _survey.texts) {
      const FieldDef* text = FieldOf(*m.component, "text");
      const FieldDef* textId = FieldOf(*m.component, "textId");
      const FieldDef* literal = FieldOf(*m.component, "literal");
      const std::string* words = text ? text->value.get<std::string>() : nullptr;
      const std::string* id = textId ? textId->value.get<std::string>() : nullptr;
      const bool* fixed = literal ? literal->value.get<bool>() : nullptr;
      // A non-empty id or a true "literal" settles the matter before the words are looked at. A
      // "literal" of false counts the same as none.
      if ((id && !id->empty()) || (fixed && *fixed)) continue;
      if (words && !words->empty()) {
        Say(At(m, text) + ": writes \"" + *words +
            "\" in one language: give it a \"textId\" (game/localization/TextId.h), or mark it \"literal\" when it "
            "reads the same in every language");
      } else if (!_survey.referenced.count(m.path)) {
        Say(At(m, nullptr) + ": shows nothing: it names no \"textId\", and no component refers to it to fill it in");
      }
    }
  }

  // A walker placed without a route passes every other check and stands still.
  void Routes() {
    for (const Met& m : _survey.walkers) {
      // When the field is missing altogether, `route` is null and At names the object's file
      // instead of the field's.
      const FieldDef* route = FieldOf(*m.component, "_movePoint");
      if (route && !route->refs.empty()) continue;
      Say(At(m, route) + ": a walker with no route stands where it is placed: give \"_movePoint\" its points (in "
                         "a map, an object property picking a polyline)");
    }
  }

  void Signals() {
    for (const Met& m : _survey.signals) {
      // The look-up is by object path, so a reference to the object counts whichever of its
      // components was meant.
      if (_survey.referenced.count(m.path)) continue;
      const bool trigger = IsKind(*m.component, "TriggerAction");
      Say(At(m, nullptr) + ": " + (trigger ? "a trigger" : "a lever") +
          " that no component listens to: the knight reaching it changes nothing (refer to it from what it "
          "should work, as a door's \"_trigger\" or a gate's \"_lever\")");
    }
  }

 private:
  void Say(const std::string& problem) { _errors.push_back(Shown(_def.file) + ": " + problem); }
  // With no directory given, the file name is shown as it stands, without a leading slash.
  std::string Shown(const std::string& file) const { return _dir.empty() ? file : _dir + "/" + file; }

  // "object "HUD/Text", component Text (written in data/prefabs/hud.json)": the place, and the
  // file that wrote it when it is not the scene.
  std::string At(const Met& m, const FieldDef* f) const {
    std::string s = "object \"" + m.path + "\", component " + m.component->type;
    // The field's file comes first because a field may have been written in another file than its
    // object; without a field, or without a file on it, the object's file is named.
    const std::string& file = f && !f->file.empty() ? f->file : m.object->file;
    if (file != _def.file) s += " (written in " + Shown(file) + ")";
    return s;
  }

  void NextLevel(const Met& m, int sceneCount) {
    const FieldDef* f = FieldOf(*m.component, "_nextLevel");
    const int* next = f ? f->value.get<int>() : nullptr;
    // With 10 scenes, 0 to 9 and -1 pass, while 10 and -2 are reported. A missing field passes
    // too, since the message itself advises leaving it out.
    if (!next || *next == -1 || (*next >= 0 && *next < sceneCount)) return;
    Say(At(m, f) + ", field \"_nextLevel\": the win panel's Next leads to build index " + std::to_string(*next) +
        ", and the build order has " + std::to_string(sceneCount) + " scenes (0 to " + std::to_string(sceneCount - 1) +
        "; leave the field out for the next one)");
  }

  const SceneDef& _def;
  const std::string& _dir;
  std::vector<std::string>& _errors;
  Survey _survey;
};

}  // namespace

void CheckLevelRules(const SceneDef& def, int buildIndex, int sceneCount, const std::string& shownDir,
                     std::vector<std::string>& errors) {
  // The rules object lives for this call only, which keeps the references it holds valid.
  Rules rules(def, shownDir, errors);
  if (rules.IsLevel(buildIndex)) rules.Level(buildIndex, sceneCount);
  rules.Texts();
  rules.Signals();
  rules.Routes();
}

}  // namespace ek
