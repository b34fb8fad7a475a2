// A level's links, routes and facing drawn in Tiled alone: the map's objects become the
// scene's own objects when it loads, with the references the map's object properties give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/data/DataProbe.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
using namespace ek::test;
using ::testing::HasSubstr;

namespace {

// An orthogonal map of 16-pixel tiles with one object layer holding `objects` (Tiled's JSON).
std::string MapWith(const std::string& objects) {
  return R"({"type": "map", "orientation": "orthogonal", "width": 12, "height": 6, "tilewidth": 16, "tileheight": 16,
    "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 1, "columns": 1,
                  "image": "t.png", "imagewidth": 16, "imageheight": 16}],
    "layers": [{"type": "objectgroup", "name": "Objects", "objects": [)" +
         objects + "]}]}";
}

// The header of a 16 x 16 PNG: all the map reader looks at.
const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";

const char* const kScene = R"({"name": "S", "objects": [
    {"name": "Player", "position": [0, 0, 0]},
    {"name": "Terrain", "position": [-2, 5, 0], "components": [{"type": "TileMap", "map": "maps/m.tmj"}]}]})";

class MapPlacements : public ::testing::Test {
 protected:
  MapPlacements() {
    engine.log.echo = false;
    engine.dataDir = data.Path();
    data.Write("maps/t.png", std::string(kPng, sizeof kPng - 1));
    data.Write("prefabs/probe.json", R"({"name": "Probe", "components": [{"type": "DataProbe"}]})");
    data.Write("prefabs/plain.json", R"({"name": "Plain"})");
  }

  std::shared_ptr<const SceneDef> Load(const std::string& objects, const std::string& scene = kScene) {
    data.Write("maps/m.tmj", MapWith(objects));
    data.Write("scenes/s.json", scene);
    errors.clear();
    LevelLoader loader(data.Path());
    return loader.LoadScene("scenes/s.json", errors);
  }

  std::string Errors() const {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
  }

  // A map position (pixels) in the world, for the scene's map at (-2, 5), 16 pixels a unit.
  static Vec2 World(float x, float y) { return {-2 + x / 16, 5 - y / 16}; }

  TempData data;
  Engine engine;
  std::vector<std::string> errors;
};

void ExpectAt(const Transform* t, Vec2 at) {
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->position().x, at.x, 1e-4f) << t->gameObject().Path();
  EXPECT_NEAR(t->position().y, at.y, 1e-4f) << t->gameObject().Path();
}

TEST_F(MapPlacements, ObjectPropertiesLinkRoutesAndFacingComeFromTheMapAlone) {
  auto def = Load(R"(
    {"id": 1, "name": "Peer", "class": "probe", "x": 32, "y": 32, "point": true},
    {"id": 2, "name": "Linker", "class": "probe", "x": 64, "y": 32, "point": true, "properties": [
      {"name": "DataProbe._peer", "type": "object", "value": 1},
      {"name": "DataProbe._points", "type": "object", "value": 3},
      {"name": "DataProbe._count", "type": "int", "value": 4},
      {"name": "flip", "type": "bool", "value": true}]},
    {"id": 3, "name": "Route", "x": 16, "y": 48, "polyline": [{"x": 0, "y": 0}, {"x": 32, "y": 0}, {"x": 32, "y": -16}]},
    {"id": 4, "name": "Drawn", "class": "probe", "gid": 2147483649, "x": 96, "y": 64, "width": 16, "height": 16,
     "properties": [
      {"name": "DataProbe._points[2]", "type": "object", "value": 6},
      {"name": "DataProbe._points[1]", "type": "object", "value": 5},
      {"name": "DataProbe._target", "type": "object", "value": 1}]},
    {"id": 5, "name": "A", "x": 0, "y": 0, "point": true},
    {"id": 6, "name": "B", "x": 160, "y": 0, "point": true},
    {"id": 7, "name": "Start", "class": "Spawn", "x": 48, "y": 60, "point": true},
    {"id": 8, "class": "DataProbe", "x": 0, "y": 64, "width": 32, "height": 16,
     "properties": [{"name": "_label", "type": "string", "value": "zone"}]})");
  ASSERT_TRUE(def) << Errors();
  // Built, not yet run a frame: the map's objects are there, as the scene file's are.
  Scene& scene = engine.scenes().Adopt(BuildScene(engine, *def, 0));
  auto probe = [&](const char* path) {
    GameObject* g = scene.FindByPath(path);
    return g ? g->GetComponent<DataProbe>() : nullptr;
  };
  DataProbe* peer = probe("Peer");
  DataProbe* linker = probe("Linker");
  DataProbe* drawn = probe("Drawn");
  ASSERT_TRUE(peer && linker && drawn);

  EXPECT_EQ(linker->_peer, peer);
  EXPECT_EQ(linker->_count, 4);
  ASSERT_EQ(linker->_points.size(), 3u);  // the polyline's corners, in its order
  ExpectAt(linker->_points[0], World(16, 48));
  ExpectAt(linker->_points[1], World(48, 48));
  ExpectAt(linker->_points[2], World(48, 32));
  EXPECT_EQ(drawn->_target, &peer->gameObject());
  ASSERT_EQ(drawn->_points.size(), 2u);  // numbered properties, by their numbers
  ExpectAt(drawn->_points[0], World(0, 0));
  ExpectAt(drawn->_points[1], World(160, 0));

  // A `flip` property and a tile object flipped across both face left; the others right.
  EXPECT_FLOAT_EQ(linker->transform().eulerAngles().y, 180);
  EXPECT_FLOAT_EQ(drawn->transform().eulerAngles().y, 180);
  EXPECT_FLOAT_EQ(peer->transform().eulerAngles().y, 0);
  ExpectAt(&drawn->transform(), World(104, 56));  // a tile object: the middle of its picture

  ExpectAt(&scene.FindByPath("Player")->transform(), World(48, 60));  // the Spawn

  // A component's class makes an object with it; a rectangle gives it a trigger of its size.
  DataProbe* zone = probe("DataProbe");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->_label, "zone");
  auto* box = zone->gameObject().GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vec2(2, 1));
  EXPECT_TRUE(box->isTrigger());
  ExpectAt(&zone->transform(), World(16, 72));
}

// Two objects of one name: a reference still finds the one the map means.
TEST_F(MapPlacements, AReferenceFindsItsObjectWhenOthersShareTheName) {
  auto def = Load(R"(
    {"id": 1, "name": "Twin", "class": "probe", "x": 0, "y": 0, "point": true},
    {"id": 2, "name": "Twin", "class": "probe", "x": 32, "y": 0, "point": true},
    {"id": 3, "name": "Linker", "class": "probe", "x": 64, "y": 0, "point": true,
     "properties": [{"name": "DataProbe._peer", "type": "object", "value": 2}]})");
  ASSERT_TRUE(def) << Errors();
  Scene& scene = engine.scenes().Adopt(BuildScene(engine, *def, 0));
  DataProbe* linker = scene.FindByPath("Linker")->GetComponent<DataProbe>();
  ASSERT_NE(linker->_peer, nullptr);
  ExpectAt(&linker->_peer->transform(), World(32, 0));
}

TEST_F(MapPlacements, ADesignersSlipIsRefusedNamingTheMapAndTheObjects) {
  const std::string peer = R"({"id": 1, "name": "Plainly", "class": "plain", "x": 0, "y": 0, "point": true},)";
  auto linker = [](const std::string& property) {
    return R"({"id": 2, "name": "Linker", "class": "probe", "x": 16, "y": 0, "point": true, "properties": [)" + property + "]}";
  };
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"a reference to the wrong kind of object", peer + linker(R"({"name": "DataProbe._peer", "type": "object", "value": 1})"),
       {"maps/m.tmj: layer \"Objects\", object \"Linker\" (id 2): property \"DataProbe._peer\"",
        "object \"Plainly\" (id 1) is a copy of prefabs/plain.json with no DataProbe"}},
      {"a mistyped class", R"({"id": 3, "name": "Coin1", "class": "prob", "x": 0, "y": 0, "point": true})",
       {"object \"Coin1\" (id 3): the class \"prob\" is neither a prefab of prefabs/ nor a component (did you mean \"probe\""}},
      {"a reference to an object the map lacks", peer + linker(R"({"name": "DataProbe._peer", "type": "object", "value": 42})"),
       {"object \"Linker\" (id 2): property \"DataProbe._peer\": object id 42 is no object of this map"}},
      {"a reference written as text", peer + linker(R"({"name": "DataProbe._peer", "type": "string", "value": "Plainly"})"),
       {"property \"DataProbe._peer\": DataProbe._peer holds a reference: set it with a property of type object"}},
      {"an object property on a number", peer + linker(R"({"name": "DataProbe._count", "type": "object", "value": 1})"),
       {"property \"DataProbe._count\": an object property sets a reference, and DataProbe._count is int"}},
      {"a mistyped field", peer + linker(R"({"name": "DataProbe._cuont", "type": "int", "value": 1})"),
       {"DataProbe has no field \"_cuont\" that level data sets (did you mean \"_count\""}},
      {"an object far past any map", R"({"id": 6, "name": "Lost", "class": "probe", "x": 1e9, "y": 0, "point": true})",
       {"maps/m.tmj: layer \"Objects\": object 6: \"x\" is 1e+09, outside the range -1e+06 to 1e+06"}},
      {"two starts", R"({"id": 4, "class": "Spawn", "x": 0, "y": 0, "point": true},
                        {"id": 5, "class": "Spawn", "x": 9, "y": 0, "point": true})",
       {"object 5: a second Spawn: the knight starts at one (the first is object 4)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Load(c.objects));
    ASSERT_EQ(errors.size(), 1u) << Errors();
    for (const std::string& part : c.says) EXPECT_THAT(errors[0], HasSubstr(part));
  }
  // Within the map's range, but large tiles carry it past any level.
  EXPECT_FALSE(Load(R"({"id": 6, "name": "Lost", "class": "probe", "x": 2000, "y": 0, "point": true})",
                    R"({"name": "S", "objects": [{"name": "Player"}, {"name": "Terrain",
                        "components": [{"type": "TileMap", "map": "maps/m.tmj", "tileSize": 1000}]}]})"));
  EXPECT_THAT(Errors(), HasSubstr("object \"Lost\" (id 6): lies beyond 100000 units from the world's origin"));
  // A start with no knight to place (a scene trying the map out) places nobody, and nothing else moves.
  auto def = Load(R"({"id": 4, "class": "Spawn", "x": 0, "y": 0, "point": true})",
                  R"({"name": "S", "objects": [{"name": "Knight", "position": [3, 3, 0]},
                      {"name": "Terrain", "components": [{"type": "TileMap", "map": "maps/m.tmj"}]}]})");
  ASSERT_TRUE(def) << Errors();
  EXPECT_EQ(def->objects[0].position, Vec3(3, 3, 0));
}

// A value that a scene's placement sets on a prefab copy is the scene's to mend, not the prefab's;
// an unknown name comes with the names close to it.
TEST_F(MapPlacements, AValueSetOnACopyIsBlamedOnTheFileThatSetItWithCloseNames) {
  data.Write("scenes/s.json", R"({"name": "S", "objects": [
      {"name": "Joystick"},
      {"prefab": "prefabs/probe.json", "name": "Knight", "set": {"DataProbe._target": "@Joystik", "DataProbe._rnage": 2}}]})");
  LevelLoader loader(data.Path());
  EXPECT_FALSE(loader.LoadScene("scenes/s.json", errors));
  ASSERT_EQ(errors.size(), 2u) << Errors();
  EXPECT_THAT(Errors(), HasSubstr("/scenes/s.json: object \"Knight\", component DataProbe, field \"_target\""));
  EXPECT_THAT(Errors(), HasSubstr("no object \"Joystik\" (did you mean \"Joystick\"?)"));
  EXPECT_THAT(Errors(), HasSubstr("DataProbe has no field \"_rnage\" (did you mean \"_range\"?)"));
}

}  // namespace
