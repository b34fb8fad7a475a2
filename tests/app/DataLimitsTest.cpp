// Every kind of file a designer saves, past a limit: `check` refuses it naming the file, the
// place and the limit, and loading the file refuses it with the same words. Each case is the
// smallest file that once crashed, hung or ate the memory of the game.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/DataCheck.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Localization.h"
#include "fuzz/PackedLayer.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
using ek::test::TempData;

namespace {

namespace fs = std::filesystem;

// What reads the file when the game runs.
enum class Reader { Scene, Controller, Texts, Atlas, BuildOrder };

// The scene of the folder, with a map, an animated door and a label.
constexpr const char* kScene = R"({"name": "S", "objects": [
  {"name": "Terrain", "components": [{"type": "TileMap", "map": "maps/m.tmj"}]}]})";

// Builds a map of 2 by 1 tiles round the given layers. Both arguments are pasted between brackets
// as they stand, so each may hold several comma-separated entries, and an empty `layers` gives an
// empty array. An empty `tileSet` picks the default: a 32x16 picture cut into two 16x16 tiles, ids
// 1 and 2. Its image path starts from maps/, hence the "../".
std::string Map(const std::string& layers, const std::string& tileSet = "") {
  const std::string set = tileSet.empty() ? R"({"firstgid": 1, "name": "t", "image": "../sprites/t.png", "imagewidth": 32,
      "imageheight": 16, "tilewidth": 16, "tileheight": 16, "columns": 2, "tilecount": 2})"
                                          : tileSet;
  return R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 16, "tileheight": 16,
      "tilesets": [)" + set + R"(], "layers": [)" + layers + "]}";
}

// The text goes unquoted into the layer's array, so a caller may pass one object or a
// comma-separated run of them. The layer is named O, which is the name the expected messages
// quote.
std::string Objects(const std::string& objects) {
  return Map(R"({"type": "objectgroup", "name": "O", "objects": [)" + objects + "]}");
}

// `id` gets the tile's index and returns its id. The result is pasted straight between the quotes
// of a "data" value, so it has to be text that JSON takes without escaping.
std::string Packed(std::size_t tiles, const std::function<std::uint32_t(std::size_t)>& id) {
  return ek::PackedLayer(tiles, id);
}

// `text` gzip-compressed, as a whole map file may be.
std::string Gzipped(std::size_t bytes) {
  z_stream z{};
  // Window bits of 15 ask for zlib's largest window, and the added 16 makes it write a gzip header
  // and trailer in place of its own. Level 1 is enough, as a run of equal bytes shrinks well at
  // any level.
  deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Spaces pack into a small file however many there are. The gzippedFile case asks for (32 << 20)
  // + 1 of them, one byte past the limit of 33554432.
  const std::string plain(bytes, ' ');
  // The bound is taken after deflateInit2, so it allows for the gzip wrapper. With that much room
  // a single deflate call with Z_FINISH can write the whole stream, and no loop is needed.
  std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // The buffer was sized for the worst case; cutting it to total_out drops the unused zero bytes,
  // which would otherwise follow the gzip trailer in the file.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Deep(2) gives "[[1]]". The cases use 300, a little past the limit of 256 levels, and 1000000,
// where a reader that recursed without a limit would run out of stack.
std::string Deep(int levels, const std::string& inner = "1") { return std::string(levels, '[') + inner + std::string(levels, ']'); }

// A bare member without braces or a leading comma, so callers add the comma before it. It makes a
// layer produce colliders, which the checkerboard case needs: half of its 512 x 512 cells are
// filled, 131072 in all, and no two of them share an edge, so merging cannot bring the count down.
const std::string kSolid = R"("properties": [{"name": "solid", "type": "bool", "value": true}])";

struct Case {
  const char* name;
  Reader reader;
  // Pairs of a path inside the data folder and the file's content. They are written over the clean
  // folder, so a path it already has is replaced and the rest of the folder stays valid.
  std::vector<std::pair<std::string, std::string>> files;
  // Each part must appear both in what `check` prints and in the loading error. Parts are searched
  // for one by one, so neither their order nor the words between them matter.
  std::vector<std::string> says;  // the file, the place, the limit
  std::function<void(const TempData&)> arrange = nullptr;  // what a text cannot make: links, pipes, holes
};

std::vector<Case> Cases() {
  // Left open on purpose: a case appends the object of state A and then two more closing braces,
  // one for "states" and one for the whole file.
  const std::string clip = R"({"defaultState": "A", "states": {"A": )";
  // 2048 x 1024 is 2097152 tiles, within the 4194304 a layer may hold, and at four bytes each they
  // unpack to 8388608 bytes. Two such layers or chunks reach the limit of 16777216 exactly, so it
  // is the third that passes it; that is why packedLayers expects layer C to be named.
  const std::string twoMillion = Packed(std::size_t{2048} * 1024, [](std::size_t) { return 0u; });
  // Some expected numbers are results rather than values from the file. In groupOffsets two nested
  // groups are each moved by 900000, within the range, and the message gives their sum, 1.8e+06.
  // In largeMap and largeTable the file is stretched to 40 << 20, which is 41943040 bytes.
  return {
      // maps: values nested a million levels deep
      {"mapDataDeep", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": )" + Deep(1000000) + "}")}},
       {"maps/m.tmj", R"("layers" / "data")", "deeper than 256 levels"}},
      {"mapPropertyDeep", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 0, "height": 0, "data": [],
           "properties": [{"name": "p", "type": "class", "value": )" + Deep(300) + "}]}")}},
       {"maps/m.tmj", R"("properties" / "value")", "deeper than 256 levels"}},
      {"templateDeep", Reader::Scene,
       {{"maps/m.tmj", Objects(R"({"id": 4, "template": "t.tj"})")}, {"maps/t.tj", R"({"object": {"name": )" + Deep(300) + "}}"}},
       {"maps/m.tmj", "layer \"O\": object 4: object template \"t.tj\"", "deeper than 256 levels"}},
      // maps: numbers past a float, or far past any level
      {"objectPastFloat", Reader::Scene, {{"maps/m.tmj", Objects(R"({"id": 1, "x": 1e39, "y": 0})")}},
       {"maps/m.tmj", "layer \"O\": object 1", "\"x\" is 1e+39, outside the range -1e+06 to 1e+06"}},
      {"objectFarOut", Reader::Scene, {{"maps/m.tmj", Objects(R"({"id": 1, "x": 0, "y": -2000000})")}},
       {"maps/m.tmj", "layer \"O\": object 1", "\"y\" is -2e+06, outside the range -1e+06 to 1e+06"}},
      {"objectRotation", Reader::Scene, {{"maps/m.tmj", Objects(R"({"id": 2, "x": 0, "y": 0, "rotation": 1e39})")}},
       {"maps/m.tmj", "object 2", "\"rotation\" is 1e+39, outside the range -100000 to 100000"}},
      {"ellipseSize", Reader::Scene, {{"maps/m.tmj", Objects(R"({"id": 3, "x": 0, "y": 0, "width": 3e38, "height": 1, "ellipse": true})")}},
       {"maps/m.tmj", "object 3", "\"width\" is 3e+38"}},
      {"polygonPoint", Reader::Scene,
       {{"maps/m.tmj", Objects(R"({"id": 5, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 1e39, "y": 0}, {"x": 0, "y": 8}]})")}},
       {"maps/m.tmj", "object 5", "\"x\" is 1e+39"}},
      {"layerOffset", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "offsetx": 1e38, "width": 2, "height": 1, "data": [1, 2]})")}},
       {"maps/m.tmj", "layer \"G\"", "\"offsetx\" is 1e+38"}},
      {"groupOffsets", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "group", "name": "Far", "offsety": 900000, "layers": [{"type": "group", "name": "Farther",
           "offsety": 900000, "layers": []}]})")}},
       {"maps/m.tmj", "group \"Farther\"", "\"offsety\" is 1.8e+06"}},
      {"parallax", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "imagelayer", "name": "Sky", "parallaxx": 3e38})")}},
       {"maps/m.tmj", "layer \"Sky\"", "\"parallaxx\" is 3e+38, outside the range -1000 to 1000"}},
      {"tileShape", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1, 2], )" + kSolid + "}",
                           R"({"firstgid": 1, "name": "t", "image": "../sprites/t.png", "imagewidth": 32, "imageheight": 16,
           "tilewidth": 16, "tileheight": 16, "columns": 2, "tilecount": 2, "tiles": [{"id": 1, "objectgroup": {"objects": [
           {"x": 0, "y": 0, "width": 16, "height": 1, "rotation": 3e38}]}}]})")}},
       {"maps/m.tmj", "tile set \"t\": tile 1", "\"rotation\" is 3e+38"}},
      {"pictureWidth", Reader::Scene,
       {{"maps/m.tmj", Map("", R"({"firstgid": 1, "name": "t", "image": "../sprites/t.png", "imagewidth": 2147483647,
           "imageheight": 16, "tilewidth": 16, "tileheight": 16, "spacing": 4})")}},
       {"maps/m.tmj", "tile set \"t\"", "2147483647 x 16 pixels is larger than the 16384"}},
      {"manyTileSets", Reader::Scene,
       {{"maps/m.tmj", Map("", [] {
           // Each entry refers to the same t.tsj, whose 32x16 picture holds two tiles. The first
           // ids therefore go up by two (1, 3, 5 and so on), so the ranges do not overlap and only
           // the number of sets is wrong.
           std::string sets;
           for (int i = 0; i < 300; ++i)
             sets += std::string(i ? ", " : "") + R"({"firstgid": )" + std::to_string(1 + 2 * i) + R"(, "source": "t.tsj"})";
           return sets;
         }())},
        {"maps/t.tsj", R"({"name": "t", "image": "../sprites/t.png", "imagewidth": 32, "imageheight": 16, "tilewidth": 16, "tileheight": 16})"}},
       {"maps/m.tmj", "300 tile sets, more than the 256 allowed"}},
      // maps placing many objects, scenes of many maps
      {"mapOfLargePrefabs", Reader::Scene,
       {{"maps/m.tmj", Objects([] {
           // Each of the eight objects places a prefab of 3001 scene objects, the root and its
           // 3000 children. Five copies make 15005, under the limit of 16384, and the sixth makes
           // 18006, so the message must name object 6.
           std::string objects;
           for (int i = 1; i <= 8; ++i)
             objects += std::string(i > 1 ? ", " : "") + R"({"id": )" + std::to_string(i) +
                        R"(, "x": 0, "y": 0, "properties": [{"name": "prefab", "type": "string", "value": "prefabs/crowd.json"}]})";
           return objects;
         }())},
        {"prefabs/crowd.json", [] {
           std::string children;
           for (int i = 0; i < 3000; ++i) children += std::string(i ? ", " : "") + R"({"name": "C"})";
           return R"({"name": "Crowd", "children": [)" + children + "]}";
         }()}},
       {"maps/m.tmj", "layer \"O\", object 6", "more than the 16384 scene objects a map may place"}},
      {"sceneOfManyMaps", Reader::Scene,
       {{"scenes/s.json", [] {
           // Each map holds 2048 x 1024 = 2097152 tiles. Four of them come to 8388608, exactly
           // what a scene may hold, so the fifth is the first past the limit although each map is
           // acceptable alone.
           std::string maps;
           for (int i = 0; i < 5; ++i)
             maps += std::string(i ? ", " : "") + R"({"name": "T", "components": [{"type": "TileMap", "map": "maps/wide.tmj"}]})";
           return R"({"name": "S", "objects": [)" + maps + "]}";
         }()},
        {"maps/wide.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 2048, "height": 1024, "encoding": "base64",
           "compression": "zlib", "data": ")" + Packed(std::size_t{2048} * 1024, [](std::size_t) { return 0u; }) + "\"}")}},
       {"scenes/s.json", "more than the 8388608 tiles a scene's maps may hold together"}},
      // maps: small files that unpack into large ones
      {"largeLayer", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 4096, "height": 4096, "encoding": "base64",
           "compression": "zstd", "data": "KLUv/QBYAAAQAAABAAA="})")}},
       {"maps/m.tmj", "layer \"G\"", "16777216 tiles, more than the 4194304 a layer may hold"}},
      {"packedLayers", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "A", "width": 2048, "height": 1024, "encoding": "base64", "compression": "zlib", "data": ")" +
                           twoMillion + R"("}, {"type": "tilelayer", "name": "B", "width": 2048, "height": 1024, "encoding": "base64",
           "compression": "zlib", "data": ")" + twoMillion + R"("}, {"type": "tilelayer", "name": "C", "width": 2048, "height": 1024,
           "encoding": "base64", "compression": "zlib", "data": ")" + twoMillion + R"("})")}},
       {"maps/m.tmj", "layer \"C\"", "unpack to more than the 16777216 bytes"}},
      {"chunksInOnePlace", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "encoding": "base64", "compression": "gzip", "chunks": [
           {"x": 0, "y": 0, "width": 2048, "height": 1024, "data": ")" + twoMillion + R"("},
           {"x": 0, "y": 0, "width": 2048, "height": 1024, "data": ")" + twoMillion + R"("},
           {"x": 0, "y": 0, "width": 2048, "height": 1024, "data": ")" + twoMillion + R"("}]})")}},
       {"maps/m.tmj", "layer \"G\"", "unpack to more than the 16777216 bytes"}},
      {"gzippedFile", Reader::Scene, {{"maps/m.tmj", Gzipped((std::size_t{32} << 20) + 1)}},
       {"maps/m.tmj", "is not a gzip file that unpacks to at most the 33554432 bytes"}},
      {"checkerboard", Reader::Scene,
       {{"maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 512, "height": 512, "encoding": "base64", "compression": "zlib", "data": ")" +
                           Packed(512 * 512, [](std::size_t i) { return static_cast<std::uint32_t>((i % 512 + i / 512) % 2); }) +
                           "\", " + kSolid + "}")}},
       {"maps/m.tmj", "layer \"G\"", "131072 colliders, merged, more than the 65536 a layer may have"}},
      {"largeMap", Reader::Scene, {},
       {"maps/m.tmj", "41943040 bytes, more than the 33554432"},
       [](const TempData& d) { fs::resize_file(d.dir / "maps/m.tmj", 40u << 20); }},
      {"templatePropertyOfTheWrongKind", Reader::Scene,
       {{"maps/m.tmj", Objects(R"({"id": 6, "template": "t.tj", "properties": [{"name": "a", "type": "int", "value": 1}]})")},
        {"maps/t.tj", R"({"object": {"name": "T", "properties": [3]}})"}},
       {"maps/m.tmj", "layer \"O\": object 6", "a property must be {\"name\", \"type\", \"value\"}, got 3"}},
      // animations
      {"frameRange", Reader::Controller, {{"animations/a.json", clip + R"({"frames": ["a_0..99999999999"]}}})"}},
       {"animations/a.json", "state \"A\", field \"frames\"", "a range of at most 4096 frames"}},
      {"frameName", Reader::Controller, {{"animations/a.json", clip + R"({"frames": [")" + std::string(100000, 'a') + R"("]}}})"}},
       {"animations/a.json", "state \"A\", field \"frames\"", "at most 256 bytes"}},
      {"tinyFps", Reader::Controller, {{"animations/a.json", clip + R"({"frames": ["a"], "fps": 1e-39}}})"}},
       {"animations/a.json", "state \"A\", field \"fps\"", "from 0.01 to 1000"}},
      {"hugeFps", Reader::Controller, {{"animations/a.json", clip + R"({"frames": ["a"], "fps": 3e38}}})"}},
       {"animations/a.json", "state \"A\", field \"fps\"", "from 0.01 to 1000"}},
      {"length", Reader::Controller, {{"animations/a.json", clip + R"({"frames": ["a"], "length": 3e38}}})"}},
       {"animations/a.json", "state \"A\", field \"length\"", "at most 3600"}},
      {"eventTime", Reader::Controller, {{"animations/a.json", clip + R"({"length": 1, "events": [{"time": 3e38, "call": "Open"}]}}})"}},
       {"animations/a.json", "state \"A\", field \"events\" #1", "from 0 to 3600"}},
      {"trackKey", Reader::Controller,
       {{"animations/a.json", clip + R"({"tracks": [{"property": "alpha", "keys": [[3e38, 1]]}]}}})"}},
       {"animations/a.json", "state \"A\", field \"tracks\" #1", "times up to 3600 seconds"}},
      {"manyStates", Reader::Controller,
       {{"animations/a.json", [] {
           // Each state is a valid one with a length of 1, and the default state S0 is among them,
           // which leaves the count as the only thing to refuse.
           std::string states;
           for (int i = 0; i < 100000; ++i) states += std::string(i ? ", " : "") + "\"S" + std::to_string(i) + "\": {\"length\": 1}";
           return R"({"defaultState": "S0", "states": {)" + states + "}}";
         }()}},
       {"animations/a.json", "\"states\"", "100000 entries, more than the 256"}},
      // language tables
      {"longText", Reader::Texts, {{"texts/en.json", R"({"menu.play": ")" + std::string(1u << 20, 'w') + "\"}"}},
       {"texts/en.json", "menu.play", "1048576 bytes, longer than the 4096 a text may have"}},
      {"tableOfZeros", Reader::Texts, {}, {"texts/en.json", "is not a regular file"},
       [](const TempData& d) {
         // The clean folder already has this table, and a link cannot be created over an existing
         // file. /dev/zero has no end, so a reader that went on to the end of the file would never
         // finish.
         fs::remove(d.dir / "texts/en.json");
         fs::create_symlink("/dev/zero", d.dir / "texts/en.json");
       }},
      {"tablePipe", Reader::Texts, {}, {"texts/en.json", "is not a regular file"},
       [](const TempData& d) {
         // mkfifo also fails if the path exists. Nothing writes to this pipe, so a plain blocking
         // open for reading would wait for ever; the kind of file has to be looked at first.
         fs::remove(d.dir / "texts/en.json");
         ::mkfifo(d.Path("texts/en.json").c_str(), 0600);
       }},
      {"largeTable", Reader::Texts, {}, {"texts/en.json", "41943040 bytes, more than the 33554432"},
       [](const TempData& d) { fs::resize_file(d.dir / "texts/en.json", 40u << 20); }},
      // atlases and the build order
      {"atlasPastFloat", Reader::Atlas, {{"sprites/a.json", R"({"image": "t.png", "frames": {"f": {"x": 1e39, "y": 0, "w": 1, "h": 1}}})"}},
       {"sprites/a.json", "frame \"f\"", "from 0 to 16384"}},
      {"atlasDeep", Reader::Atlas, {{"sprites/a.json", R"({"image": "t.png", "frames": )" + Deep(1000000) + "}"}},
       {"sprites/a.json", "\"frames\"", "deeper than 256 levels"}},
      {"emptyBuildOrder", Reader::BuildOrder, {{"build.json", R"({"scenes": []})"}}, {"build.json", "names no scene"}},
  };
}

// The problem the game meets loading the case's file, as it reads it.
std::string Loaded(Reader reader, const std::string& dir) {
  // An empty string means the file loaded without a problem, which is what the clean-folder tests
  // compare against.
  std::string error;
  switch (reader) {
    case Reader::Scene: {
      // The constructor and Prepare report into the same string. Prepare(0) takes the first scene
      // of build.json, the one that uses the map under test; the BuildOrder reader below needs
      // only the constructor.
      DataSceneSource source(dir, &error);
      source.Prepare(0, &error);
      return error;
    }
    case Reader::Controller: {
      std::vector<std::string> errors;
      // The cases reuse the path animations/a.json, so a controller kept from an earlier load must
      // not answer for the file just written.
      ClearControllerCache();
      // A failure that left no message still returns some text, as an empty result would read as
      // success.
      if (!LoadController(dir, "animations/a.json", errors)) return errors.empty() ? "no controller" : errors.front();
      return {};
    }
    case Reader::Texts: {
      TextTable table;
      Localization::ReadTable(dir, Language::English, table, error);
      return error;
    }
    case Reader::Atlas: {
      SpriteLibrary library;
      library.LoadAtlas(dir + "/sprites/a.json", &error);
      return error;
    }
    case Reader::BuildOrder: {
      DataSceneSource source(dir, &error);
      return error;
    }
  }
  // Each enumerator returns inside the switch; this covers a value outside the enum and gives the
  // function a return on every path.
  return error;
}

// A folder that passes `check` and plays: a scene with a plain map, the game's texts.
void WriteCleanFolder(const TempData& data) {
  data.Write("build.json", R"({"scenes": ["scenes/s.json"]})");
  data.Write("scenes/s.json", kScene);
  data.Write("maps/m.tmj", Map(R"({"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1, 2], )" + kSolid + "}"));
  // These bytes are no picture, yet the folder is expected to pass, so the tests here must not
  // rely on the image being decoded.
  data.Write("sprites/t.png", "a picture");
  // Without copy options, fs::copy reports an error for a file that already exists at the target.
  // This therefore has to run on a fresh folder, before a case writes its own texts/en.json.
  fs::copy(fs::path(EK_DEFAULT_DATA_DIR) / "texts", data.dir / "texts");
}

// Returns the exit code and joins both streams in `said`, normal output first, so a test need not
// know which stream a message went to.
int Check(const TempData& data, std::string& said) {
  std::ostringstream out, err;
  const int code = CheckData(data.Path(), out, err);
  said = out.str() + err.str();
  return code;
}

// The baseline for the cases below: since the untouched folder passes, a refusal there comes from
// what the case changed.
TEST(DataLimits, AFolderWithinEveryLimitPassesCheckAndLoads) {
  TempData data;
  WriteCleanFolder(data);
  std::string said;
  EXPECT_EQ(Check(data, said), 0) << said;
  EXPECT_EQ(Loaded(Reader::Scene, data.Path()), "");
  EXPECT_EQ(Loaded(Reader::Texts, data.Path()), "");
}

TEST(DataLimits, EachFilePastALimitIsRefusedByCheckAndByLoadingNamingTheFileThePlaceAndTheLimit) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempData data;
    WriteCleanFolder(data);
    for (const auto& [path, text] : c.files) data.Write(path, text);
    // Runs after the files are written, because it may resize or replace what is already in the
    // folder.
    if (c.arrange) c.arrange(data);
    std::string said;
    // The checks are EXPECTs, so one failing case does not hide the ones after it. Output is cut
    // to 2000 characters because some cases could print very long text.
    EXPECT_EQ(Check(data, said), 1) << said.substr(0, 2000);
    const std::string loaded = Loaded(c.reader, data.Path());
    for (const std::string& part : c.says) {
      EXPECT_NE(said.find(part), std::string::npos) << "check says:\n" << said.substr(0, 2000);
      EXPECT_NE(loaded.find(part), std::string::npos) << "loading says:\n" << loaded.substr(0, 2000);
    }
  }
}

// The scene places the prefab, the prefab's TileMap reads the map, and the map's object asks for
// the same prefab again. Followed blindly this would never end, so both `check` and loading have
// to come back, and without a problem.
TEST(DataLimits, AMapPlacingItsOwnPrefabPlacesOneCopyAndPlays) {
  TempData data;
  WriteCleanFolder(data);
  data.Write("scenes/s.json", R"({"name": "S", "objects": [{"prefab": "prefabs/loop.json"}]})");
  data.Write("prefabs/loop.json", R"({"name": "Loop", "components": [{"type": "TileMap", "map": "maps/m.tmj"}]})");
  data.Write("maps/m.tmj", Objects(R"({"id": 1, "name": "Again", "x": 0, "y": 0, "properties": [
      {"name": "prefab", "type": "string", "value": "prefabs/loop.json"}]})"));
  std::string said;
  EXPECT_EQ(Check(data, said), 0) << said;
  EXPECT_EQ(Loaded(Reader::Scene, data.Path()), "");
}

TEST(DataLimits, AMapMistakeIsToldOnceWhereTheSceneUsesIt) {
  TempData data;
  WriteCleanFolder(data);
  data.Write("maps/m.tmj", Objects(R"({"id": 1, "x": 1e39, "y": 0})"));
  std::string said;
  EXPECT_EQ(Check(data, said), 1);
  // The mistake is in the map, but the message has to lead from the scene through the object,
  // component and field to it, so the designer sees where the map is used.
  EXPECT_NE(said.find("scenes/s.json: object \"Terrain\", component TileMap, field \"map\": tile map maps/m.tmj"), std::string::npos) << said;
  // The singular word and the line end right after it pin the total to exactly one problem.
  EXPECT_NE(said.find("check: 1 problem\n"), std::string::npos) << said;
}

}  // namespace
