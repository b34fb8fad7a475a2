/*
 * Turns a data folder's build order into scenes, in stages. The constructor reads the scene file
 * names from build.json, Prepare has the loader make a definition for one build index, and the
 * prepared object's Build makes the scene from it. Bad input is reported as text through the error
 * strings, with a false or null result.
 */
#include "engine/data/DataSceneSource.h"

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelJson.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

// Shares ownership of the loaded definition, so it lives at least as long as this object; Build
// reads it as const and does not use it up.
class PreparedDataScene : public PreparedScene {
 public:
  explicit PreparedDataScene(std::shared_ptr<const SceneDef> def) : _def(std::move(def)) {}
  std::unique_ptr<Scene> Build(Services& services, int buildIndex, std::string*) const override {
    return BuildScene(services, *_def, buildIndex);
  }

 private:
  std::shared_ptr<const SceneDef> _def;
};

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += (s.empty() ? "" : "\n") + l;
  return s;
}

}  // namespace

// The list is usable only on true: a bad third entry returns false with the first two names
// already in it.
bool DataSceneSource::ReadBuildOrder(const std::string& dataDir, std::vector<std::string>& scenes,
                                     std::string& error) {
  const std::string path = dataDir + "/build.json";
  std::string text;
  if (!level::ReadLevelFile(path, text, error)) return false;
  level::JsonTree tree;
  std::vector<std::string> problems;
  const level::JsonNode& j = tree.root();
  // The order of the tests matters: the root is inspected only after parsing succeeded, and
  // "scenes" is looked up only once the root is known to be an object.
  if (!level::ParseJson(text, path, tree, problems) || !j.is_object() || !j["scenes"].is_array()) {
    error = path + ": expected {\"scenes\": [\"scenes/NAME.json\", ...]}";
    if (!problems.empty()) error += " (" + problems.front() + ")";
    return false;
  }
  scenes.clear();
  for (const level::JsonNode& s : j["scenes"]) {
    if (!s.is_string() || s.get<std::string_view>().empty()) {
      error = path + ": every scene is a file name, got " + level::Shown(s);
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  // Nothing to start with is a broken build, not an empty game.
  if (scenes.empty()) {
    error = path + ": names no scene; the first is the one the game starts with";
    return false;
  }
  if (scenes.size() > level::kMaxBuildScenes) {
    error = path + ": " + std::to_string(scenes.size()) + " scenes, more than the " +
            std::to_string(level::kMaxBuildScenes) + " a build order may name";
    scenes.clear();
    return false;
  }
  return true;
}

// A failed read does not throw: the object stays with zero scenes, so every index is out of range
// for SceneName and Prepare.
DataSceneSource::DataSceneSource(std::string dataDir, std::string* error) : _loader(dataDir) {
  std::string message;
  if (!ReadBuildOrder(dataDir, _scenes, message)) {
    _scenes.clear();
    if (error) *error = message;
  }
}

std::string DataSceneSource::SceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return _scenes[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<PreparedScene> DataSceneSource::Prepare(int buildIndex, std::string* error) {
  // With three scenes, 0 to 2 pass; the check must come before the cast, which would turn -1 into
  // a huge index.
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    if (error) *error = "no scene with build index " + std::to_string(buildIndex);
    return nullptr;
  }
  std::vector<std::string> errors;
  auto def = _loader.LoadScene(_scenes[static_cast<std::size_t>(buildIndex)], errors);
  if (!def) {
    if (error) *error = Join(errors);
    return nullptr;
  }
  return std::make_unique<PreparedDataScene>(std::move(def));
}

}  // namespace ek
