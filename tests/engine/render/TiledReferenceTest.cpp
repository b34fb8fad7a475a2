// The example maps that come with the Tiled editor, drawn by the game and by the editor's own
// command-line renderer (tmxrasterizer): orthogonal maps must look the same, pixel for pixel
// up to blending, and the other orientations are refused by `check`. Skipped where the
// editor is not installed.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "engine/render/Camera.h"
#include "engine/render/TileMap.h"
#include "engine/sdl/SoftwareFrame.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::sdl::Rgba;
using ek::sdl::SoftwareFrame;
using ek::test::TestWorld;

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = "/usr/share/doc/tiled/examples";

bool HaveRasterizer() { return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0 && fs::is_directory(kExamples); }

// A copy of the examples with every gzip-compressed file unpacked, as a data folder's maps.
fs::path UnpackedExamples() {
  const fs::path root = fs::temp_directory_path() / ("ek_tiled_examples_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "maps");
  fs::copy(kExamples, root / "maps", fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(root / "maps")) {
    if (entry.path().extension() != ".gz") continue;
    std::string text;
    EXPECT_TRUE(ReadMapFile(entry.path().string(), text)) << entry.path();
    std::ofstream(entry.path().parent_path() / entry.path().stem(), std::ios::binary) << text;
    fs::remove(entry.path());
  }
  std::ofstream(root / "build.json") << R"({"scenes": []})";
  return root;
}

// A copy of a map next to it without the shapes of its object layers (rectangles, ellipses,
// polygons, points), which the editor outlines and the game leaves to level code, and without
// objects made from templates, which Tiled 1.8's tmxrasterizer draws as empty squares.
fs::path WithoutShapeObjects(const fs::path& map) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(map.c_str())) << map;
  std::vector<pugi::xml_node> shapes;
  for (const pugi::xpath_node& n : doc.select_nodes("//objectgroup/object"))
    if (!n.node().attribute("gid") || n.node().attribute("template")) shapes.push_back(n.node());
  for (pugi::xml_node& n : shapes) n.parent().remove_child(n);
  const fs::path copy = map.parent_path() / (map.stem().string() + ".drawn.tmx");
  doc.save_file(copy.c_str());
  return copy;
}

// Width and height from a PNG's header.
bool PngSize(const fs::path& png, int& w, int& h) {
  std::ifstream in(png, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  w = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  h = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  return w > 0 && h > 0;
}

const Color kBlack{0, 0, 0, 1};

class TiledExamples : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (HaveRasterizer()) root = new fs::path(UnpackedExamples());
  }
  static void TearDownTestSuite() {
    // Kept when something differs, for a look at both pictures.
    if (root && !::testing::UnitTest::GetInstance()->current_test_suite()->Failed()) fs::remove_all(*root);
    delete root;
    root = nullptr;
  }
  void SetUp() override {
    if (!root) GTEST_SKIP() << "Tiled's tmxrasterizer and examples are not installed";
  }
  static std::vector<std::string> Maps() {
    std::vector<std::string> maps;
    for (const auto& entry : fs::recursive_directory_iterator(*root / "maps"))
      if (entry.path().extension() == ".tmx" && entry.path().stem().extension() != ".drawn") maps.push_back(fs::relative(entry.path(), *root).generic_string());
    std::sort(maps.begin(), maps.end());
    return maps;
  }
  static fs::path* root;
};

fs::path* TiledExamples::root = nullptr;

TEST_F(TiledExamples, OrthogonalMapsDrawAsTiledDrawsThem) {
  int compared = 0;
  for (const std::string& map : Maps()) {
    TileMapData data;
    if (!TileMapData::Load((*root / map).string(), data, nullptr, root->string())) continue;  // refused below
    SCOPED_TRACE(map);
    const fs::path reference = *root / (map + ".reference.png");
    const fs::path drawn = WithoutShapeObjects(*root / map);
    const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --no-smoothing '" + drawn.string() +
                                "' '" + reference.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int width = 0, height = 0;
    ASSERT_TRUE(PngSize(reference, width, height));

    // The camera at (10, 5) sees x 0..20 and y -0.625..10.625 at 64 pixels per unit: with the
    // map's top-left at (0, 10.625) and a tile of tileWidth / 64 units, a map pixel is a
    // screen pixel. tmxrasterizer's picture starts at the map's top-left corner as well,
    // unless the map reaches left of or above it (infinite maps, offsets).
    TestWorld w({"Default", "Ground"});
    w.engine.dataDir = root->string();
    w.Object("Camera", nullptr, {10, 5, -10}).AddComponent<Camera>().backgroundColor = kBlack;
    auto& tiles = w.Object("Terrain", nullptr, {0, 10.625f, 0}).AddComponent<TileMap>();
    tiles.map = fs::relative(drawn, *root).generic_string();
    tiles.tileSize = static_cast<float>(data.tileWidth) / 64.0f;
    w.Begin();
    ASSERT_TRUE(tiles.loaded()) << tiles.error();
    SoftwareFrame ours(root->string());
    ASSERT_TRUE(ours.ok()) << ours.error();
    ours.Render(*w.scene);

    SoftwareFrame theirs(root->string());
    DrawList list;
    list.clear = kBlack;
    list.sprites = &theirs.sprites();
    DrawCommand c;
    c.image = theirs.sprites().ImageIndex(reference.string());
    c.sw = width, c.sh = height, c.w = static_cast<float>(width), c.h = static_cast<float>(height);
    c.color = {1, 1, 1, 1};
    list.commands.push_back(c);
    theirs.Draw(list);

    const int cw = std::min(width, 1280), ch = std::min(height, 720);
    int differ = 0;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const Rgba a = ours.Pixel(x, y), b = theirs.Pixel(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (d > 40) ++differ;
      }
    const double share = static_cast<double>(differ) / (cw * ch);
    EXPECT_LT(share, 0.005) << differ << " of " << cw * ch << " pixels differ";
    if (share >= 0.005) {
      std::string error;
      ours.SavePng((*root / (map + ".ours.png")).string(), &error);
      std::printf("kept %s for a look\n", (*root / (map + ".ours.png")).c_str());
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

TEST_F(TiledExamples, OtherOrientationsAreRefusedByCheckNamingTheOrientation) {
  const fs::path out = *root / "check.txt";
  // The game's own text tables, so that only the maps can be at fault.
  fs::copy(fs::path(EK_SOURCE_DIR) / "data/texts", *root / "texts", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string command = std::string(EK_BINARY) + " check --data '" + root->string() + "' >'" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(out);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* refused : {"maps/hexagonal-mini.tmx: the hexagonal orientation",
                              "maps/isometric_grass_and_water.tmx: the isometric orientation",
                              "maps/isometric_staggered_grass_and_water.tmx: the staggered orientation"})
    EXPECT_NE(said.find(refused), std::string::npos) << refused << "\n" << said;
  // Only those: every orthogonal example passes.
  EXPECT_NE(said.find("check: 4 problems"), std::string::npos) << said;
}

}  // namespace
