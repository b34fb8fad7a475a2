#pragma once
// Checks over a whole tree of definitions, once every object of a file is read: that each
// reference finds exactly one object (and the component it names), that every call's
// operation exists on its target, and that layers are among the scene's layers.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/LevelJson.h"

namespace ek::level {

class LevelChecks {
 public:
  // `shownFile` gives the name a file has in messages (kept alive by the caller).
  LevelChecks(std::vector<std::string>& errors, std::function<const std::string&(const std::string&)> shownFile)
      : _errors(errors), _shownFile(std::move(shownFile)) {}

  // The references of `o` and its subtree. `roots` are the scene's objects; null for a template
  // checked on its own, whose "@./" references only are checked (the others are looked up in
  // the scene it is spawned into).
  void CheckRefs(const ObjectDef& o, const std::string& parentPath, const std::vector<ObjectDef>* roots,
                 const ObjectDef* prefabRoot);
  // The layers of `o`, its subtree and the templates its fields name.
  void CheckLayers(const ObjectDef& o, const std::string& parentPath, const std::vector<std::string>& layers,
                   std::set<const ObjectDef*>& templatesSeen);

 private:
  struct Found {
    const ObjectDef* object = nullptr;
    const ComponentDef* component = nullptr;
    std::string problem;
  };
  // Objects of one level of a tree by name, with how many share it: long levels (a scene's
  // roots) are indexed once instead of scanned for every reference.
  struct NameIndex {
    std::unordered_map<std::string_view, std::pair<const ObjectDef*, int>> byName;
  };

  void Fail(const Where& w, const std::string& problem) { _errors.push_back(w.Say(problem)); }
  std::pair<const ObjectDef*, int> Named(const std::vector<ObjectDef>& level, const std::string& name);
  Found Resolve(const RefDef& r, const std::vector<ObjectDef>* roots, const ObjectDef* prefabRoot,
                const std::string& wantType);
  void CheckField(const FieldDef& f, const std::vector<ObjectDef>* roots, const ObjectDef* prefabRoot, const Where& w);
  void CheckOwnData(const ComponentDef& c, const Where& w);
  void CheckCall(const CallDef& call, const ObjectDef& object, const ComponentDef* component, const Where& w);
  void CheckTemplateLayers(const Value& v, const std::vector<std::string>& layers, std::set<const ObjectDef*>& seen);

  std::vector<std::string>& _errors;
  std::function<const std::string&(const std::string&)> _shownFile;
  std::unordered_map<const std::vector<ObjectDef>*, NameIndex> _indexes;
};

}  // namespace ek::level
