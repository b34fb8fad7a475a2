// Costs of a level's terrain: reading a Tiled map and building a frame's draw list from it.
// The map: 600 x 40 tiles of 16 pixels (a long level), a solid ground layer with hills, a
// decoration layer in a group and a parallax backdrop layer, with the game's own tile set.
//   BM_TileMapLoad/tmj   the map as JSON with CSV layers, as the game keeps its maps
//   BM_TileMapLoad/tmx   the same map as XML with zlib-compressed layers, Tiled's default
//   BM_TileMapDrawList   one frame's commands for the three layers, the camera moving along
//   BM_MergeSolidTiles   a solid layer of 2048 x 2048 tiles merged into boxes: hilly ground
//                        (few long runs) and a checkerboard (a box per tile, the worst case)
// Release build, from the build folder:  ./ek_bench --benchmark_filter=TileMap
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TileMap.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

namespace fs = std::filesystem;

// Every layer below is a row-major list of kWidth * kHeight = 24,000 ids, with tile (x, y) at y *
// kWidth + x. The headers of both map files, the tile count and the camera's range follow from
// these two, so a change here carries through.
constexpr int kWidth = 600, kHeight = 40;

// Row 0 is the top of the map, so each column is solid from its surface row down to the last row.
// At x = 0 the sine is 0, the surface is 30 - 4 = row 26, and rows 26 to 39 are filled. The
// surface stays between rows 22 and 30, so a column has at least ten solid tiles.
std::vector<std::uint32_t> Ground() {
  std::vector<std::uint32_t> ids(kWidth * kHeight, 0);
  for (int x = 0; x < kWidth; ++x) {
    const int top = 30 - static_cast<int>(4 * (1 + std::sin(x * 0.05)));
    // Ids count from the tile set's firstgid of 1, and 0 leaves a cell empty. With 16 columns, 1
    // is the first tile of the set's first row and 17 the first of its second.
    for (int y = top; y < kHeight; ++y) ids[static_cast<std::size_t>(y) * kWidth + x] = y == top ? 1 : 17;
  }
  return ids;
}

// Steps through the whole list, not row by row: 7 does not divide 600, so the decoration shifts
// from one row to the next, while 5 does and gives the backdrop straight columns. `every` must be
// above 0 or the loop would not advance.
std::vector<std::uint32_t> Scatter(std::uint32_t gid, int every) {
  std::vector<std::uint32_t> ids(kWidth * kHeight, 0);
  for (std::size_t i = 0; i < ids.size(); i += static_cast<std::size_t>(every)) ids[i] = gid;
  return ids;
}

std::string Csv(const std::vector<std::uint32_t>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out;
}

// Packs ids as Tiled's compressed layers hold them: four bytes each, lowest byte first whatever
// the machine's own order, then zlib, then base64. One layer is 96,000 bytes before compression.
std::string ZlibBase64(const std::vector<std::uint32_t>& ids) {
  std::string raw;
  for (std::uint32_t id : ids)
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<char>((id >> (8 * b)) & 0xff));
  // `size` goes into compress() as the room available and comes back as the length written; the
  // resize then drops the unused tail, which would otherwise be encoded too.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over the
    // other bits of `v`.
    std::uint32_t v = static_cast<unsigned char>(packed[i]) << 16;
    if (i + 1 < packed.size()) v |= static_cast<unsigned char>(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) v |= static_cast<unsigned char>(packed[i + 2]);
    out += a[(v >> 18) & 63];
    out += a[(v >> 12) & 63];
    // A last group short of three bytes is padded to four characters: a single byte 0x78 gives the
    // indices 30 and 0, so "eA==".
    out += i + 1 < packed.size() ? a[(v >> 6) & 63] : '=';
    out += i + 2 < packed.size() ? a[v & 63] : '=';
  }
  return out;
}

// A data folder with the map in both formats, made once.
const fs::path& Folder() {
  // The lambda runs on the first call only, so later benchmarks in the process reuse the files.
  // The folder stays on disk afterwards, and the next process writes over its contents.
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "ek_tilemap_bench";
    fs::create_directories(d / "maps");
    fs::create_directories(d / "sprites");
    fs::copy_file(fs::path(EK_DEFAULT_DATA_DIR) / "sprites/tiles.png", d / "sprites/tiles.png",
                  fs::copy_options::overwrite_existing);
    const auto ground = Ground(), deco = Scatter(33, 7), back = Scatter(49, 5);
    // Fills in two JSON members at once: placed after "width": it reads 600, "height": 40.
    const std::string size = std::to_string(kWidth) + ", \"height\": " + std::to_string(kHeight);
    // The stream is a temporary that closes at the end of this statement, so the map is fully
    // written before anything loads it.
    std::ofstream(d / "maps/level.tmj")
        << R"({"orientation": "orthogonal", "width": )" << size << R"(, "tilewidth": 16, "tileheight": 16,
 "tilesets": [{"firstgid": 1, "name": "tiles", "image": "../sprites/tiles.png", "imagewidth": 290, "imageheight": 116,
   "tilewidth": 16, "tileheight": 16, "spacing": 2, "columns": 16, "tilecount": 96}],
 "layers": [
  {"type": "tilelayer", "name": "Back", "parallaxx": 0.5, "width": )" << size << R"(, "data": [)" << Csv(back) << R"(]},
  {"type": "tilelayer", "name": "Ground", "width": )" << size << R"(, "data": [)" << Csv(ground) << R"(],
   "properties": [{"name": "solid", "type": "bool", "value": true}]},
  {"type": "group", "name": "Scenery", "opacity": 0.8, "layers": [
   {"type": "tilelayer", "name": "Deco", "width": )" << size << R"(, "data": [)" << Csv(deco) << R"(]}]}]})";
    // `extra` lands inside the open layer tag, just before its closing bracket. Plain attributes
    // fit as they are; the ground's text closes the tag itself, adds its properties and leaves off
    // its own last bracket, which the lambda supplies.
    auto layer = [&](const char* name, const std::vector<std::uint32_t>& ids, const char* extra) {
      return std::string("<layer name=\"") + name + "\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
             std::to_string(kHeight) + "\"" + extra + "><data encoding=\"base64\" compression=\"zlib\">" +
             ZlibBase64(ids) + "</data></layer>";
    };
    std::ofstream(d / "maps/level.tmx")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" width=\"" << kWidth
        << "\" height=\"" << kHeight << R"(" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="tiles" tilewidth="16" tileheight="16" spacing="2" tilecount="96" columns="16">
  <image source="../sprites/tiles.png" width="290" height="116"/>
 </tileset>
)" << layer("Back", back, " parallaxx=\"0.5\"")
        << layer("Ground", ground, "><properties><property name=\"solid\" type=\"bool\" value=\"true\"/></properties")
        << "<group name=\"Scenery\" opacity=\"0.8\">" << layer("Deco", deco, "") << "</group></map>\n";
    return d;
  }();
  return dir;
}

void BM_TileMapLoad(benchmark::State& state, const char* file) {
  // Calling Folder() here keeps the writing of the maps out of the measured loop.
  const std::string path = (Folder() / file).string();
  std::string error;
  for (auto _ : state) {
    // A new object each time, so no pass starts with the layers of the one before; freeing them is
    // part of the measured time.
    TileMapData data;
    if (!TileMapData::Load(path, data, &error, Folder().string())) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(data.layers.data());
  }
  // Three layers of 24,000 cells make 72,000 tiles per pass, empty cells included.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight * 3);  // tiles read
}
BENCHMARK_CAPTURE(BM_TileMapLoad, tmj, "maps/level.tmj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TileMapLoad, tmx, "maps/level.tmx")->Unit(benchmark::kMillisecond);

void BM_TileMapDrawList(benchmark::State& state) {
  test::TestWorld w({"Default", "Ground"});
  w.engine.dataDir = Folder().string();
  GameObject& cam = w.Object("Camera", nullptr, {20, -26, -10});
  cam.AddComponent<Camera>();
  auto& terrain = w.Object("Terrain", nullptr, {0, 0, 0}).AddComponent<TileMap>();
  // The data folder and the map's name are set before Begin(), and loaded() is asked only after
  // it.
  terrain.map = "maps/level.tmx";
  w.Begin();
  if (!terrain.loaded()) state.SkipWithError(terrain.error().c_str());
  SpriteLibrary sprites;
  FrameBuilder builder(sprites);
  DrawList list;
  float x = 20;
  std::size_t commands = 0;
  for (auto _ : state) {
    // The camera moves a quarter unit per frame from 20 to 580.25, then jumps back to 20, a round
    // of 2,242 frames. Quarters are exact in a float, so no error builds up.
    x = x > kWidth - 20 ? 20 : x + 0.25f;
    cam.transform().SetPosition({x, -26, -10});
    builder.Build(*w.scene, list);
    // The number of commands can differ with the camera's place, so they are summed here and
    // reported as a mean per frame.
    commands += list.commands.size();
  }
  state.counters["commands"] = benchmark::Counter(static_cast<double>(commands) / state.iterations());
}
BENCHMARK(BM_TileMapDrawList)->Unit(benchmark::kMicrosecond);

void BM_MergeSolidTiles(benchmark::State& state) {
  constexpr int kSide = 2048;
  const bool checker = state.range(0) == 1;
  std::vector<bool> solid(static_cast<std::size_t>(kSide) * kSide);
  // Filled once, outside the measured loop. On the checkerboard no two of the 2,097,152 solid
  // tiles share an edge, so none can be joined; the hills have their surface within 200 rows of
  // row 1024 and are solid below it.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      solid[static_cast<std::size_t>(y) * kSide + x] =
          checker ? (x + y) % 2 == 0 : y >= kSide / 2 - static_cast<int>(200 * std::sin(x * 0.01));
  std::size_t boxes = 0;
  // Keeping the count uses the result of each merge; the counter shows that of the last pass, and
  // the input is the same in all of them.
  for (auto _ : state) boxes = MergeSolidTiles(solid, kSide, kSide, 10).size();
  state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(BM_MergeSolidTiles)->ArgName("checker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
