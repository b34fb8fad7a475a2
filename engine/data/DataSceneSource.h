#pragma once
// DataSceneSource: the scenes of a data folder, in the build order of its build.json
// ({"scenes": ["scenes/menu.json", ...]}; position = build index, 0 is the menu).
#include <memory>
#include <string>
#include <vector>

#include "engine/data/LevelLoader.h"
#include "engine/scene/SceneManager.h"

namespace ek {

class DataSceneSource : public SceneSource {
 public:
  // Reads build.json; a missing or broken one leaves the build order empty and `error` set.
  explicit DataSceneSource(std::string dataDir, std::string* error = nullptr);

  int SceneCount() const override { return static_cast<int>(_scenes.size()); }
  std::string SceneName(int buildIndex) const override;
  std::unique_ptr<PreparedScene> Prepare(int buildIndex, std::string* error) override;

  const std::vector<std::string>& scenes() const { return _scenes; }
  LevelLoader& loader() { return _loader; }

  // The build order of a data folder; false with `error` when build.json is missing or broken.
  static bool ReadBuildOrder(const std::string& dataDir, std::vector<std::string>& scenes, std::string& error);

 private:
  LevelLoader _loader;
  std::vector<std::string> _scenes;
};

}  // namespace ek
