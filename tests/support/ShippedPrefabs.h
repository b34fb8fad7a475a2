#pragma once
// Places prefabs from the game's own data folder into a TestWorld, so a test checks the
// wiring that ships rather than a copy of it.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "tests/support/TestWorld.h"

namespace ek::test {

class ShippedPrefabs {
 public:
  // The engine reads what the prefabs name (animation controllers...) from the same folder,
  // wherever the tests run from.
  explicit ShippedPrefabs(TestWorld& world) : _world(world) { world.engine.dataDir = DataDir(); }

  // The prefab as a template, as a scene file's template field holds it.
  Prefab Load(const std::string& file) {
    std::vector<std::string> errors;
    auto def = _loader.LoadPrefab(file, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return Prefab{InternedName(file), def};
  }

  // Builds the prefab at `at` and brings it live; a refused prefab fails the test.
  GameObject& Spawn(const std::string& file, Vec3 at = {}) {
    std::vector<std::string> errors;
    auto def = _loader.LoadPrefab(file, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (!def) throw std::runtime_error("prefab refused: " + file);
    GameObject& g = BuildObject(*_world.scene, *def, nullptr);
    g.transform().SetPosition(at);
    _world.scene->GoLive(g);
    return g;
  }

 private:
  static std::string DataDir() { return std::string(EK_SOURCE_DIR) + "/data"; }
  TestWorld& _world;
  LevelLoader _loader{DataDir()};
};

}  // namespace ek::test
