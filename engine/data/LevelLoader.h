#pragma once
// LevelLoader: reads scene and prefab files into definitions and checks them against the
// registry. Every problem of a file is collected (not only the first), each naming the file,
// the object path, the component and the field:
//   scenes/level1.json: object "Player/Feet", component PlayerMover, field "_range": expected number, got "abc"
// A scene with any problem is refused. Prefab files are parsed once per loader and shared.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/LevelDefs.h"

namespace ek {

class LevelLoader {
 public:
  explicit LevelLoader(std::string dataDir);

  const std::string& dataDir() const { return _dataDir; }

  // A scene file, by its path in the data folder ("scenes/menu.json"); null when refused.
  std::shared_ptr<const SceneDef> LoadScene(const std::string& path, std::vector<std::string>& errors);
  // The same from text already read; `path` names it in messages and is not opened.
  std::shared_ptr<const SceneDef> ParseScene(const std::string& path, const std::string& text,
                                             std::vector<std::string>& errors);
  // A prefab file ("prefabs/coin.json"), checked on its own; null when refused.
  std::shared_ptr<const ObjectDef> LoadPrefab(const std::string& path, std::vector<std::string>& errors);

 private:
  struct PrefabEntry {
    std::shared_ptr<const ObjectDef> def;  // null when refused
    std::vector<std::string> errors;
    std::string unreadable;  // why the file could not be read ("" when it was)
    bool missing = false;
    // False when a nesting limit refused the prefab only because of where it was read (deep
    // inside other objects or prefab files): elsewhere it may be fine, so it is not kept.
    bool keep = true;
  };
  struct Context;

  // A prefab for a placement or a template field: its problems go to `errors`, and when it
  // cannot be used `problem` says why for the place that names it.
  std::shared_ptr<const ObjectDef> UsePrefab(const std::string& path, std::vector<std::string>& errors,
                                             std::string& problem);
  PrefabEntry ReadPrefab(const std::string& path);
  bool ReadFile(const std::string& path, std::string& text, std::string& error, bool& missing) const;

  std::string _dataDir;
  std::map<std::string, PrefabEntry> _prefabs;
  std::vector<std::string> _prefabStack;  // prefab files being read, for cycles and their depth
  int _objectDepth = 0;                   // generations above the object being read, across files
  int _limitHits = 0;                     // nesting limits met so far, to tell which reads met one
  // Answers of the checks of files that fields name (a tile map), by class, field and file: a
  // file named by many objects is read once.
  std::map<std::string, std::string> _fileChecks;
};

}  // namespace ek
