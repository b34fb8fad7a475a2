// `check` catches the designer's slips that load fine and play wrong: each case is a small data
// folder with one slip, and the message names the file, the object and what to do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/DataCheck.h"
#include "tests/engine/data/TempData.h"

namespace ek::test {
namespace {

using ::testing::HasSubstr;

// The Player component is what makes a scene a level: the picture in the last test has an object
// named Knight and tagged Player, but no such component, and passes without stars or a finish.
const char* const kKnight = R"({"name": "Player", "components": [{"type": "Player"}]})";
const char* const kStart = R"({"name": "Flow", "components": [{"type": "StartParamets"}]})";
const char* const kFinish = R"({"name": "FinishZone", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "FinishZone"}]})";
// Objects without the enclosing brackets, ready to be joined into a list: Stars(2) gives Star1 and
// Star2 with a comma between them, and Stars(0) gives an empty string, which WriteFolder skips.
std::string Stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + R"({"name": "Star)" + std::to_string(i + 1) + R"(", "tag": "Star"})";
  return s;
}

// A menu and one level with the objects given; the level's map holds `mapObjects`.
void WriteFolder(const TempData& data, const std::vector<std::string>& objects, const std::string& mapObjects = "") {
  // The level stands second, which is why the messages below speak of index 1 and of 2 scenes (0
  // to 1).
  data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json"]})");
  data.Write("scenes/menu.json", R"({"name": "Menu", "objects": []})");
  // Without options, copy takes the files directly inside the folder and throws if one is already
  // there, so WriteFolder can fill a given TempData only once.
  std::filesystem::copy(std::filesystem::path(EK_SOURCE_DIR) / "data/texts", data.dir / "texts");
  data.Write("prefabs/coin.json", R"({"name": "Coin", "tag": "Coins"})");
  // The file names of these two prefabs are the classes a map object may carry: "walker" places
  // this one, and "coins" or "Coin" is near enough to "coin" to be given as a hint.
  data.Write("prefabs/walker.json", R"({"name": "Walker", "components": [{"type": "EnemyMover"}]})");
  data.Write("maps/level.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 4, "tilewidth": 16,
      "tileheight": 16, "layers": [{"type": "objectgroup", "name": "Objects", "objects": [)" + mapObjects + "]}]}");
  // Terrain comes first in every level, so each later object can bring its own leading comma. An
  // empty string is passed over, since a comma with nothing after it would break the JSON.
  std::string list = R"({"name": "Terrain", "components": [{"type": "TileMap", "map": "maps/level.tmj"}]})";
  for (const std::string& o : objects)
    if (!o.empty()) list += ", " + o;
  data.Write("scenes/level.json", R"({"name": "Level", "objects": [)" + list + "]}");
}

// Hands back only what the check writes to its output stream; the error stream is dropped. The
// exit code comes back through `code`.
std::string Check(const TempData& data, int& code) {
  std::ostringstream out, err;
  code = CheckData(data.Path(), out, err);
  return out.str();
}

TEST(LevelRules, EachSlipIsRefusedNamingTheFileAndTheObject) {
  // An empty `says` means the folder must pass; otherwise it is a part of the one message
  // expected.
  struct Case {
    const char* slip;
    std::vector<std::string> objects;
    std::string mapObjects;
    std::string says;
  };
  // Begins with a slash because the path of the temporary folder, different in each case, stands
  // before it in the message.
  const std::string level = "/scenes/level.json: ";
  // The first case is the control, and the others take away or add what makes their slip. The
  // label a counter fills is the label of the case before it, now named by a StarCount's
  // "@Label#Text", and that reference alone clears it.
  const Case cases[] = {
      {"no slip", {kKnight, kStart, kFinish, Stars(3)}, "", ""},
      {"no finish zone", {kKnight, kStart, Stars(3)}, "",
       level + "a level of the build order (index 1) has no finish zone: place prefabs/finish_zone.json"},
      {"one star of three", {kKnight, kStart, kFinish, Stars(1)}, "",
       level + "a level of the build order (index 1) has 1 star (objects tagged \"Star\"), and a level has three"},
      {"no StartParamets", {kKnight, kFinish, Stars(3)}, "",
       level + "a level of the build order (index 1) has no StartParamets: without it the knight's weapons do no damage"},
      {"a next level outside the build order",
       {kKnight, kStart, kFinish, Stars(3), R"({"name": "HUD", "components": [{"type": "LevelNavigator", "_nextLevel": 9}]})"},
       "",
       level + "object \"HUD\", component LevelNavigator, field \"_nextLevel\": the win panel's Next leads to build index 9, "
               "and the build order has 2 scenes (0 to 1"},
      {"a text in one language",
       {kKnight, kStart, kFinish, Stars(3), R"({"name": "Label", "components": [{"type": "Text", "text": "Score"}]})"}, "",
       level + "object \"Label\", component Text: writes \"Score\" in one language: give it a \"textId\""},
      {"a label with no identifier that nothing fills",
       {kKnight, kStart, kFinish, Stars(3), R"({"name": "Label", "components": [{"type": "Text"}]})"}, "",
       level + "object \"Label\", component Text: shows nothing: it names no \"textId\""},
      {"a label a counter fills",
       {kKnight, kStart, kFinish, Stars(3), R"({"name": "Label", "components": [{"type": "Text"}]})",
        R"({"name": "Counter", "components": [{"type": "StarCount", "_text": "@Label#Text"}]})"},
       "", ""},
      {"a trigger nothing listens to",
       {kKnight, kStart, kFinish, Stars(3),
        R"({"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "TriggerAction"}]})"},
       "", level + "object \"Zone\", component TriggerAction: a trigger that no component listens to"},
      {"a walker with no route", {kKnight, kStart, kFinish, Stars(3)},
       R"({"id": 6, "name": "Walker", "class": "walker", "x": 8, "y": 8, "point": true})",
       level + "object \"Walker\", component EnemyMover (written in "},
      {"a mistyped class in the map", {kKnight, kStart, kFinish, Stars(3)},
       R"({"id": 4, "name": "Coin1", "class": "coins", "x": 8, "y": 8, "point": true})",
       "/maps/level.tmj: layer \"Objects\", object \"Coin1\" (id 4): the class \"coins\" is neither a prefab of prefabs/ "
       "nor a component (did you mean \"coin\""},
      {"a class in another case", {kKnight, kStart, kFinish, Stars(3)},
       R"({"id": 5, "class": "Coin", "x": 8, "y": 8, "point": true})", "(did you mean \"coin\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slip);
    // A new folder for each case, so nothing of one slip is left to show up in the next.
    TempData data;
    WriteFolder(data, c.objects, c.mapObjects);
    int code = 0;
    const std::string out = Check(data, code);
    if (c.says.empty()) {
      EXPECT_EQ(code, 0) << out;
      continue;
    }
    EXPECT_EQ(code, 1);
    EXPECT_THAT(out, HasSubstr(c.says));
    // Each message ends its line, so one newline means that the slip did not set off a second
    // complaint.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one slip, one message:\n" << out;
  }
}

// Scenes outside the build order, the menu and pictures without the knight are not levels.
TEST(LevelRules, OnlyScenesWhereTheKnightPlaysAreHeldToTheLevelRules) {
  TempData data;
  WriteFolder(data, {kKnight, kStart, kFinish, Stars(3)});
  // Replaces the build order from WriteFolder: the picture becomes index 2, while the trial stays
  // out of it.
  data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json", "scenes/picture.json"]})");
  data.Write("scenes/picture.json", R"({"name": "Picture", "objects": [{"name": "Knight", "tag": "Player"}]})");
  // This scene has the knight but no StartParamets, stars or finish. It would break several level
  // rules if it were in the build order.
  data.Write("scenes/trial.json", R"({"name": "Trial", "objects": [)" + std::string(kKnight) + "]}");
  int code = 0;
  const std::string out = Check(data, code);
  EXPECT_EQ(code, 0) << out;
}

}  // namespace
}  // namespace ek::test
