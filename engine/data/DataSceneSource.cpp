#include "engine/data/DataSceneSource.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/LevelBuilder.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

class PreparedDataScene : public PreparedScene {
 public:
  explicit PreparedDataScene(std::shared_ptr<const SceneDef> def) : _def(std::move(def)) {}
  std::unique_ptr<Scene> Build(Engine& engine, int buildIndex, std::string*) const override {
    return BuildScene(engine, *_def, buildIndex);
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

bool DataSceneSource::ReadBuildOrder(const std::string& dataDir, std::vector<std::string>& scenes,
                                     std::string& error) {
  const std::string path = dataDir + "/build.json";
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = path + ": expected {\"scenes\": [\"scenes/NAME.json\", ...]}";
    return false;
  }
  scenes.clear();
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) {
      error = path + ": every scene is a file name, got " + s.dump();
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  return true;
}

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
