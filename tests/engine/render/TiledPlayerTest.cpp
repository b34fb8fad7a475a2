// The shipped player on terrain made of tiles with collision shapes: it stands on a run of
// half-height steps, walks down to the floor, up a slope and onto the plateau behind it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/TileMap.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerMover.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/ShippedPrefabs.h"

using namespace ek;
using namespace ek::test;

namespace {

namespace fs = std::filesystem;

// Tile 1 fills its cell, 2 is its lower half, 3 a slope rising to the right. The game's own
// tile picture serves for all of them.
const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="16" height="8" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="ground" tilewidth="16" tileheight="16" spacing="2" tilecount="96" columns="16">
  <image source="../sprites/tiles.png" width="290" height="116"/>
  <tile id="1"><objectgroup><object x="0" y="8" width="16" height="8"/></objectgroup></tile>
  <tile id="2"><objectgroup><object x="0" y="0"><polygon points="0,16 16,0 16,16"/></object></objectgroup></tile>
 </tileset>
 <layer name="Ground" width="16" height="8">
  <properties><property name="solid" type="bool" value="true"/></properties>
  <data encoding="csv">
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
2,2,2,2,0,0,3,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1
</data>
 </layer>
</map>
)";

TEST(TiledPlayer, StandsOnHalfStepsAndWalksUpASlope) {
  const fs::path data = fs::temp_directory_path() / ("ek_tiled_player_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data / "maps");
  fs::create_directories(data / "sprites");
  fs::copy_file(fs::path(EK_SOURCE_DIR) / "data/sprites/tiles.png", data / "sprites/tiles.png");
  std::ofstream(data / "maps/steps.tmx") << kMap;

  TestWorld w{GameLayers()};
  w.engine.dataDir = data.string();
  // The map's top-left at (0, 8): row 5 spans y 2..3, so the half steps end at 2.5, the
  // floor in front of the slope at 2 and the plateau at 3.
  auto& terrain = w.Object("Terrain", nullptr, {0, 8, 0}).AddComponent<TileMap>();
  terrain.map = "maps/steps.tmx";
  auto& joystick = w.Object("Joystick").AddComponent<Joystick>();
  w.Begin();
  ASSERT_TRUE(terrain.loaded()) << terrain.error();
  ShippedPrefabs prefabs{w};
  GameObject& player = prefabs.Spawn("prefabs/player.json", {1.5f, 4.5f, 0});
  auto* mover = player.GetComponent<PlayerMover>();
  SetLevelField(*mover, "_joystick", Value(static_cast<Component*>(&joystick)));
  const float halfHeight = 0.75f;  // the knight's box is 1.5 tall

  w.RunSeconds(1);
  EXPECT_TRUE(mover->IsGrounds);
  EXPECT_NEAR(player.transform().position().y, 2.5f + halfHeight, 0.05f) << "stands on the half steps";

  w.engine.input.scriptedAxes = Vec2{1, 0};
  w.RunSeconds(2.5);
  w.engine.input.scriptedAxes = Vec2{0, 0};
  w.RunSeconds(0.5);
  EXPECT_GT(player.transform().position().x, 8) << "up the slope and onto the plateau";
  EXPECT_TRUE(mover->IsGrounds);
  EXPECT_NEAR(player.transform().position().y, 3 + halfHeight, 0.05f);
  fs::remove_all(data);
}

}  // namespace
