/*
 * Checks tile maps at two levels. MergeSolidTiles is first run on small drawn grids, where the
 * resulting boxes are compared exactly and then counted cell by cell. The fixture then loads map
 * files through a TileMap component in a test world and looks at the child objects, parsed data or
 * error that Begin leaves behind. The map name and data folder must therefore be set before Begin.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/TileMap.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::test::TestWorld;

namespace {

const std::string kData = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data";

// A picture of solid cells, '#' solid, one string per row from the top.
std::vector<bool> Cells(const std::vector<std::string>& rows) {
  // Row-major order: the cell at column c of row r ends up at r * width + c, the index the
  // coverage count uses too.
  std::vector<bool> out;
  for (const std::string& r : rows)
    for (char c : r) out.push_back(c == '#');
  return out;
}

struct MergeCase {
  const char* name;
  std::vector<std::string> rows;
  int maxTiles;
  std::vector<TileBox> boxes;
};

class MergeSolid : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeSolid, CoversEveryCellOnceWithBoxesNoLongerThanTheLimit) {
  const MergeCase& c = GetParam();
  // The width comes from the first row, so a case needs at least one row and all its rows equally
  // long.
  const int width = static_cast<int>(c.rows[0].size()), height = static_cast<int>(c.rows.size());
  const std::vector<bool> solid = Cells(c.rows);
  const std::vector<TileBox> boxes = MergeSolidTiles(solid, width, height, c.maxTiles);
  EXPECT_EQ(boxes, c.boxes);
  std::vector<int> covered(solid.size(), 0);
  for (const TileBox& b : boxes) {
    EXPECT_LE(b.cols, c.maxTiles);
    EXPECT_LE(b.rows, c.maxTiles);
    for (int r = b.row; r < b.row + b.rows; ++r)
      for (int col = b.col; col < b.col + b.cols; ++col) ++covered[static_cast<std::size_t>(r) * width + col];
  }
  // Exactly 1 on solid cells rules out gaps and overlaps, and 0 elsewhere rules out a box spilling
  // over a hole, such as cell 2 of "##.##".
  for (std::size_t i = 0; i < solid.size(); ++i) EXPECT_EQ(covered[i], solid[i] ? 1 : 0) << "cell " << i;
}

// Boxes read column, row, columns, rows, and their order counts. A run of 25 with limit 10 gives
// 10, 10 and 5. Rows join only when their runs match: in "#.." over "###" the runs are 1 and 3
// wide, so two boxes remain.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MergeSolid,
    ::testing::Values(
        MergeCase{"block", {"###", "###", "###"}, 10, {{0, 0, 3, 3}}},
        MergeCase{"longFloorSplits", {std::string(25, '#')}, 10, {{0, 0, 10, 1}, {10, 0, 10, 1}, {20, 0, 5, 1}}},
        MergeCase{"tallWallSplits", {"#", "#", "#", "#", "#"}, 2, {{0, 0, 1, 2}, {0, 2, 1, 2}, {0, 4, 1, 1}}},
        MergeCase{"stepsDoNotMergeAcrossSpans", {"#..", "###"}, 10, {{0, 0, 1, 1}, {0, 1, 3, 1}}},
        MergeCase{"gapsStayOpen", {"##.##"}, 10, {{0, 0, 2, 1}, {3, 0, 2, 1}}},
        MergeCase{"empty", {"...", "..."}, 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TileMapFixture : public ::testing::Test {
 protected:
  // A layer's number is its position in this list, so "Ground" is 1 in the expectations below.
  TileMapFixture() : w({"Default", "Ground"}) { w.engine.dataDir = kData; }
  // The object stands at y 3 and the map's rows run downward from there, so the bottom of the
  // three rows rests on y 0.
  TileMap& Place(const std::string& map) {
    auto& m = w.Object("Terrain", nullptr, {0, 3, 0}).AddComponent<TileMap>();
    m.map = map;
    w.Begin();
    return m;
  }
  std::vector<GameObject*> Colliders(const TileMap& m) {
    std::vector<GameObject*> out;
    for (Transform* t : m.transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  TestWorld w;
};

TEST_F(TileMapFixture, SolidLayersBecomeMergedBoxesWithTheirTagAndLayer) {
  TileMap& m = Place("maps/test.tmj");
  ASSERT_TRUE(m.loaded()) << m.error();
  struct Expected { Vec2 center, size; const char* tag; int layer; };
  // Ground: a 2x2 block in the top-left and a 12-tile floor split at 10; Spikes: 2 tiles.
  const std::vector<Expected> expected{
      {{1, 2}, {2, 2}, "Ground", 1},
      {{5, 0.5f}, {10, 1}, "Ground", 1},
      {{11, 0.5f}, {2, 1}, "Ground", 1},
      {{7, 1.5f}, {2, 1}, "Trap", 0},
  };
  // No frame has run yet: the colliders must exist as soon as Begin returns.
  const std::vector<GameObject*> children = Colliders(m);
  ASSERT_EQ(children.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(children[i]->name());
    const auto* box = children[i]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(children[i]->activeInHierarchy());
    // For example, the floor's last two tiles span x 10 to 12 and y 0 to 1, giving centre (11,
    // 0.5).
    EXPECT_EQ(children[i]->transform().position().xy(), expected[i].center);
    EXPECT_EQ(box->size(), expected[i].size);
    EXPECT_EQ(children[i]->tag(), expected[i].tag);
    EXPECT_EQ(children[i]->layer(), expected[i].layer);
  }
}

TEST_F(TileMapFixture, ReadsObjectClassesFromTypeAndFromClass) {
  TileMap& m = Place("maps/test.tmj");
  const auto& objects = m.data().objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].name, "Coin1");
  EXPECT_EQ(objects[0].cls, "Coin");  // Tiled 1.8 "type"
  EXPECT_EQ(objects[1].cls, "Door");  // later "class"
  EXPECT_EQ(objects[1].properties.at("locked"), "true");
}

TEST_F(TileMapFixture, ABrokenMapSaysWhyAndMakesNothing) {
  struct Case { const char* map; const char* says; };
  for (const Case& c : {Case{"maps/none.tmj", "cannot open"}, Case{"maps/encoded.tmj", "layer \"L\": tile data holds 0 tiles, the layer needs 2"}}) {
    SCOPED_TRACE(c.map);
    // A fresh world for each case keeps one map's failure from showing up in the next.
    TestWorld world({"Default", "Ground"});
    world.engine.dataDir = kData;
    auto& m = world.Object("Terrain").AddComponent<TileMap>();
    m.map = c.map;
    world.Begin();
    world.Frame();
    EXPECT_FALSE(m.loaded());
    EXPECT_NE(m.error().find(c.says), std::string::npos) << m.error();
    EXPECT_EQ(m.transform().childCount(), 0);
  }
}

}  // namespace
