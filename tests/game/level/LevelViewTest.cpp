// What the camera of each shipped level can show. At a bound it looks up to its
// `targetClearance` past it (so the knight is never left under the on-screen controls), so the
// terrain is drawn that far: the screen never shows the empty space outside a level. Above, the
// sky goes on; the check is on the left, the right and below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LevelLoader.h"
#include "engine/data/TiledMap.h"

namespace ek::test {
namespace {

std::string DataDir() { return std::string(EK_SOURCE_DIR) + "/data"; }

const FieldDef* FieldOf(const ComponentDef& component, const std::string& name) {
  const FieldDef* found = nullptr;
  for (const auto& field : component.fields)
    if (field.name == name) found = &field;  // later entries win, as in the loader
  return found;
}

Vec2 Vec2Of(const ComponentDef& component, const std::string& name) {
  const FieldDef* field = FieldOf(component, name);
  const Vec2* value = field ? field->value.get<Vec2>() : nullptr;
  return value ? *value : Vec2{};
}

struct Extent {
  float left = 0, right = 0, bottom = 0;
};

class LevelView : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelView, TheTerrainIsDrawnAsFarAsTheCameraLooks) {
  std::vector<std::string> errors;
  LevelLoader loader(DataDir());
  auto scene = loader.LoadScene(GetParam(), errors);
  ASSERT_TRUE(scene) << errors.front();
  const ComponentDef* camera = nullptr;
  Extent drawn;
  bool mapped = false;
  for (const auto& object : scene->objects)
    for (const auto& component : object.components) {
      if (component.type == "Camera") camera = &component;
      if (component.type != "TileMap") continue;
      const std::string* map = FieldOf(component, "map")->value.get<std::string>();
      TileMapData data;
      std::string error;
      ASSERT_TRUE(TileMapData::Load(DataDir() + "/" + *map, data, &error, DataDir())) << error;
      // One tile is one unit in every level; the object stands on the map's top-left corner.
      drawn = {object.position.x, object.position.x + static_cast<float>(data.width),
               object.position.y - static_cast<float>(data.height)};
      mapped = true;
    }
  ASSERT_TRUE(camera && mapped);
  const Vec2 min = Vec2Of(*camera, "min"), max = Vec2Of(*camera, "max");
  const Vec2 clearance = Vec2Of(*camera, "targetClearance");
  EXPECT_LE(drawn.left, min.x - clearance.x);
  EXPECT_GE(drawn.right, max.x + clearance.x);
  EXPECT_LE(drawn.bottom, min.y - clearance.y);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelView,
                         ::testing::Values("scenes/village.json", "scenes/forest.json", "scenes/dungeon.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(7, name.find('.') - 7);
                         });

}  // namespace
}  // namespace ek::test
