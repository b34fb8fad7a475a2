// The level fuzzer's starting points, made from the game itself:
//   ek_fuzz_seeds corpus DIR        one input per shipped scene (with the prefabs, maps and
//                                   animations it names), one per kind of data file with the
//                                   game's own, and one per kind of file that once broke the game
//   ek_fuzz_seeds dictionary FILE   every name the registry knows and every key of the format,
//                                   so mutations speak the language of level files
// Both are made afresh from the data and the registry of this build; nothing large is kept in
// the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "engine/scene/Registry.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/PackedLayer.h"

namespace fs = std::filesystem;
using namespace ek;
using ek::fuzz::FuzzFolder;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The prefab, map and animation files a text names, and the ones those name, read from the
// shipped data.
void AddFilesNamedIn(const std::string& text, const fs::path& data, FuzzFolder& folder, std::set<std::string>& seen) {
  // Only whole quoted paths match, and group 1 is the path without its quotes. Maps match as .tmj
  // or .tmx; tile sets, atlases and text tables are not followed.
  static const std::regex kFile(R"re("((prefabs|animations)/[A-Za-z0-9_-]+\.json|maps/[A-Za-z0-9_-]+\.tm[jx])")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kFile); it != std::sregex_iterator(); ++it) {
    const std::string path = (*it)[1];
    // The path is marked as seen before its file is read, so prefabs that name each other end the
    // recursion instead of repeating it. A name without a file is passed over.
    if (!seen.insert(path).second || !fs::exists(data / path)) continue;
    // A local copy: the recursive call iterates over this string while it appends to folder.files,
    // which may move the strings stored there.
    const std::string file = Slurp(data / path);
    folder.files.emplace_back(path, file);
    AddFilesNamedIn(file, data, folder, seen);
  }
}

// Inputs that place a map in a scene, one per kind of map file that once broke the game.
void AddMapCases(std::vector<std::pair<std::string, FuzzFolder>>& cases) {
  // Names the same path that the helper below stores each map under, so every case built with it
  // is reached from this one scene.
  const std::string scene = R"({"name": "Fuzz", "objects": [{"name": "Terrain", "components": [{"type": "TileMap", "map": "maps/fuzz.tmj"}]}]})";
  // The sheet holds 96 tiles in 16 columns, so 6 rows. With 2 pixels between tiles that takes 16 *
  // 16 + 15 * 2 = 286 by 6 * 16 + 5 * 2 = 106 pixels, within the stated 290 by 116.
  const std::string tiles = R"("tilesets": [{"firstgid": 1, "name": "t", "image": "../sprites/tiles.png", "imagewidth": 290,
      "imageheight": 116, "tilewidth": 16, "tileheight": 16, "spacing": 2, "columns": 16, "tilecount": 96}])";
  // Wraps layers in a map of 4 by 2 tiles that uses the tile set above. A layer states its own
  // size, so a case can make it differ from the map's.
  auto map = [&](const std::string& layers, const std::string& more = "") {
    return R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16, )" +
           tiles + more + R"(, "layers": [)" + layers + "]}";
  };
  const std::string solid = R"("properties": [{"name": "solid", "type": "bool", "value": true}])";
  // Files in more follow the map, for cases whose map refers to a tile set or a template of its
  // own.
  auto with = [&](const std::string& name, const std::string& text, std::vector<std::pair<std::string, std::string>> more = {}) {
    FuzzFolder f{scene, {{"maps/fuzz.tmj", text}}};
    f.files.insert(f.files.end(), more.begin(), more.end());
    cases.push_back({name, f});
  };
  with("map-plain", map(R"({"type": "tilelayer", "name": "G", "width": 4, "height": 2, "data": [1, 2, 3, 4, 5, 6, 7, 8], )" + solid +
                        R"(}, {"type": "objectgroup", "name": "O", "objects": [{"id": 1, "x": 8, "y": 8, "width": 16, "height": 16,
                        "polygon": [{"x": 0, "y": 0}, {"x": 8, "y": 0}, {"x": 0, "y": 8}]}]})"));
  // The property value is 3000 arrays one inside another, which costs a recursive reader one call
  // per level.
  with("map-deep", map(R"({"type": "tilelayer", "name": "G", "width": 1, "height": 1, "data": [1], "properties": [{"name": "p", "type": "class", "value": )" +
                       std::string(3000, '[') + std::string(3000, ']') + "}]}"));
  // The largest float is about 3.4e38. So 1e39 does not fit at all, while 3e38 fits but overflows
  // once it is doubled, as adding up offsets and widths can do.
  with("map-past-float", map(R"({"type": "group", "name": "G", "offsetx": 1e38, "parallaxx": 3e38, "layers": [{"type": "objectgroup", "name": "O",
       "objects": [{"id": 1, "x": 1e39, "y": 0, "rotation": 1e39, "width": 3e38, "height": 1, "ellipse": true}]}]})"));
  // The layer claims 4096 * 4096 = 16777216 cells, 64 MiB at four bytes each, against a data
  // string of 20 characters.
  with("map-bomb", map(R"({"type": "tilelayer", "name": "G", "width": 4096, "height": 4096, "encoding": "base64", "compression": "zstd", "data": "KLUv/QBYAAAQAAABAAA="})"));
  std::vector<std::uint32_t> board(512 * 512);
  // Column plus row, modulo 2: cell 1 (column 1, row 0) gets tile 1, and cell 513 (column 1, row
  // 1) gets 0. No two of the 131072 filled cells share an edge, so neighbours cannot be joined
  // into larger rectangles.
  for (std::size_t i = 0; i < board.size(); ++i) board[i] = ((i % 512) + (i / 512)) % 2;
  with("map-checkerboard", map(R"({"type": "tilelayer", "name": "G", "width": 512, "height": 512, "encoding": "base64", "compression": "zlib", "data": ")" +
                               PackedLayer(board.size(), [&board](std::size_t i) { return board[i]; }, Z_BEST_COMPRESSION) + "\", " + solid + "}"));
  // 2147483650 is 2147483648 + 2: tile 2 with the top bit set, which Tiled uses for a horizontal
  // flip. As firstgid is 1, the two cells show tiles 0 and 1 of the set, whose shapes are a
  // triangle with sides of 1e-7, a rectangle 1e-30 high and an ellipse.
  with("map-tile-shapes", R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 16, "tileheight": 16,
       "tilesets": [{"firstgid": 1, "source": "fuzz.tsj"}], "layers": [{"type": "tilelayer", "name": "G", "width": 2, "height": 1,
       "data": [1, 2147483650], )" + solid + "}]}",
       {{"maps/fuzz.tsj", R"({"name": "s", "image": "../sprites/tiles.png", "imagewidth": 290, "imageheight": 116, "tilewidth": 16,
         "tileheight": 16, "spacing": 2, "columns": 16, "tilecount": 96, "tiles": [{"id": 0, "objectgroup": {"objects": [
         {"x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 1e-7, "y": 0}, {"x": 0, "y": 1e-7}]},
         {"x": 0, "y": 0, "rotation": 3e38, "width": 16, "height": 1e-30}]}},
         {"id": 1, "objectgroup": {"objects": [{"x": 0, "y": 0, "width": 16, "height": 8, "ellipse": true}]}}]})"}});
  // The placing object lists its properties as an array, while the template gives them as an
  // object, so a reader that merges the two meets both forms.
  with("map-template", map(R"({"type": "objectgroup", "name": "O", "objects": [{"id": 1, "template": "fuzz.tj", "x": 4, "y": 4,
       "properties": [{"name": "a", "type": "int", "value": 1}]}]})"),
       {{"maps/fuzz.tj", R"({"type": "template", "object": {"name": "T", "width": 8, "height": 8, "properties": {"name": 3}}})"}});
  // The XML form of the format, with a tile set and a template in files of their own. The chunk
  // starts at x = -1, so its two tiles lie in columns -1 and 0, one of them left of the origin.
  with("map-xml", R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16" infinite="1">
  <tileset firstgid="1" source="fuzz.tsx"/><group name="G" offsetx="4"><layer name="L" width="2" height="1"><properties>
  <property name="solid" type="bool" value="true"/></properties><data encoding="csv"><chunk x="-1" y="0" width="2" height="1">1,2</chunk>
  </data></layer></group><objectgroup name="O"><object id="1" template="fuzz.tx" x="8" y="8"/></objectgroup></map>)",
       {{"maps/fuzz.tsx", R"(<tileset name="s" tilewidth="16" tileheight="16" spacing="2" columns="16" tilecount="96">
  <image source="../sprites/tiles.png" width="290" height="116"/><tile id="0"><animation><frame tileid="1" duration="100"/>
  </animation></tile></tileset>)"},
        {"maps/fuzz.tx", R"(<template><object name="T" width="8" height="8"><polygon points="0,0 8,0 0,8"/></object></template>)"}});
  // A prefab whose map places the same prefab, and maps placing many copies of the next.
  cases.push_back({"map-prefab-cycle", {R"({"name": "Fuzz", "objects": [{"prefab": "prefabs/loop.json"}]})",
                                        {{"prefabs/loop.json", R"({"name": "L", "components": [{"type": "TileMap", "map": "maps/fuzz.tmj"}]})"},
                                         {"maps/fuzz.tmj", map(R"({"type": "objectgroup", "name": "O", "objects": [{"id": 1, "x": 0, "y": 0,
                                          "properties": [{"name": "prefab", "type": "string", "value": "prefabs/loop.json"}]}]})")}}}});
}

// Animations, atlases, texts and the build order: the game's own and the broken.
void AddOtherCases(const fs::path& data, std::vector<std::pair<std::string, FuzzFolder>>& cases) {
  // Every controller case below stores its text under the path this scene names, so the Animator
  // here is what reaches it.
  const std::string animated = R"({"name": "Fuzz", "objects": [{"name": "Door", "components": [{"type": "SpriteRenderer"},
      {"type": "Animator", "controller": "animations/door.json"}]}]})";
  auto controller = [&](const std::string& name, const std::string& text) {
    cases.push_back({name, {animated, {{"animations/door.json", text}}}});
  };
  controller("animation-shipped", Slurp(data / "animations/door.json"));
  // The end of the frame range, twenty nines, is above 18446744073709551615, the largest unsigned
  // 64-bit number.
  controller("animation-long-range", R"({"defaultState": "A", "states": {"A": {"frames": ["door_0..99999999999999999999"]}}})");
  // 1e-39 is below the smallest normal float, and its inverse, the time of one frame, would be
  // 1e39, more than a float holds.
  controller("animation-past-float", R"({"defaultState": "A", "states": {"A": {"frames": ["door_closed"], "fps": 1e-39,
      "length": 3e38, "events": [{"time": 3e38, "call": "Open"}], "tracks": [{"property": "position", "keys": [[3e38, [1, 1]]]}]}}})");
  // The range 1..2 follows a prefix of 100000 letters, so each frame name it stands for is longer
  // than that.
  controller("animation-long-name", R"({"defaultState": "A", "states": {"A": {"frames": [")" + std::string(100000, 'a') + R"(1..2"]}}})");
  std::string states;
  // Builds S0 to S299, each with a length of 1. The comma goes before every state but the first,
  // which keeps the JSON valid.
  for (int i = 0; i < 300; ++i) states += std::string(i ? ", " : "") + "\"S" + std::to_string(i) + "\": {\"length\": 1}";
  controller("animation-many-states", R"({"defaultState": "S0", "states": {)" + states + "}}");

  // The remaining cases share the shipped menu scene and differ in the one file placed beside it.
  const std::string menu = Slurp(data / "scenes/menu.json");
  cases.push_back({"texts-shipped", {menu, {{"texts/en.json", Slurp(data / "texts/en.json")}}}});
  cases.push_back({"texts-long", {menu, {{"texts/en.json", R"({"menu.play": ")" + std::string(20000, 'w') + "\"}"}}}});
  cases.push_back({"atlas-shipped", {menu, {{"sprites/ui.json", Slurp(data / "sprites/ui.json")}}}});
  // Besides values past a float, the frame has a negative y and a width of 3e9, above the
  // 2147483647 of a signed 32-bit integer.
  cases.push_back({"atlas-past-float", {menu, {{"sprites/ui.json", R"({"image": "ui.png", "pixelsPerUnit": 1e-39, "frames": {
      "button": {"x": 1e39, "y": -1, "w": 3e9, "h": 2, "pivot": [1e39, 0], "border": [1e39, 0, 0, 0]}}})"}}}});
  cases.push_back({"build-empty", {menu, {{"build.json", R"({"scenes": []})"}}}});
  cases.push_back({"build-shipped", {menu, {{"build.json", Slurp(data / "build.json")}}}});
}

// A component type with a template field, so a chain of templates can be written.
std::pair<std::string, std::string> SomeTemplateField() {
  // The first match in the registry's order wins. The type must be one that can be created, and
  // the field must be level data with a setter, or a level file could not fill it. With no match
  // both strings are empty, and the caller leaves the template chain out.
  for (const ClassInfo* c : Registry::Get().All()) {
    if (!c->create) continue;
    for (const FieldInfo* f : c->AllFields())
      if (f->type.kind == FieldKind::Prefab && f->levelData && f->set) return {c->name, f->name};
  }
  return {};
}

std::vector<std::pair<std::string, FuzzFolder>> CrashCases() {
  std::vector<std::pair<std::string, FuzzFolder>> cases;
  auto scene = [](const std::string& objects) { return R"({"name": "Fuzz", "objects": [)" + objects + "]}"; };
  const int kDeep = 2000;
  // A position is given as 2000 nested arrays, where a few numbers belong.
  cases.push_back({"deep-value", {scene(R"({"name": "B", "position": )" + std::string(kDeep, '[') +
                                        std::string(kDeep, ']') + "}"), {}}});
  std::string nested = R"({"name": "Leaf"})";
  // Each round wraps the previous text as the only child of a new object, so Leaf ends up 150
  // levels below the outermost one.
  for (int i = 0; i < 150; ++i) nested = R"({"name": "N", "children": [)" + nested + "]}";
  cases.push_back({"deep-objects", {scene(nested), {}}});

  // The two chains start from the same scene but link differently: placed makes the next prefab a
  // child, templates only names it in a component's field.
  FuzzFolder placed{scene(R"({"prefab": "prefabs/chain0.json"})"), {}};
  FuzzFolder templates{scene(R"({"prefab": "prefabs/chain0.json"})"), {}};
  const auto [type, field] = SomeTemplateField();
  // File i names file i + 1, so chain39 names chain40, which the input does not hold: each chain
  // ends at a missing prefab. Forty files stay under kMaxFiles, so SplitFolder keeps them all.
  for (int i = 0; i < 40; ++i) {
    const std::string next = "prefabs/chain" + std::to_string(i + 1) + ".json";
    const std::string name = "prefabs/chain" + std::to_string(i) + ".json";
    placed.files.emplace_back(name, R"({"name": "C", "children": [{"prefab": ")" + next + "\"}]}");
    if (!type.empty())
      templates.files.emplace_back(name, R"({"name": "C", "components": [{"type": ")" + type + "\", \"" + field +
                                               "\": \"" + next + "\"}]}");
  }
  cases.push_back({"prefab-chain", placed});
  if (!type.empty()) cases.push_back({"template-chain", templates});
  // a places b and b places a, so following the children never reaches an end.
  cases.push_back({"prefab-cycle", {scene(R"({"prefab": "prefabs/a.json"})"),
                                    {{"prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})"},
                                     {"prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})"}}}});
  // 1e39 and 1e308 are valid JSON numbers that fit a double but not a float.
  cases.push_back({"past-float", {scene(R"(
      {"name": "Far", "position": [1e39, 0], "rotation": [0, 0, 1e39],
       "components": [{"type": "Body", "bodyType": "dynamic"}, {"type": "BoxCollider", "size": [1e39, 1]}]},
      {"name": "Eye", "components": [{"type": "Camera", "size": 1e308}]})"), {}}});
  // Here every number fits a float and the trouble lies in zeros and extremes: a scale, a mass, a
  // radius and a camera size of 0, beside positions of 100000. The hinge and the camera both refer
  // to Far by name.
  cases.push_back({"edge-numbers", {scene(R"(
      {"name": "Far", "position": [100000, -100000], "rotation": [0, 0, 100000], "scale": [1000, 0, 1],
       "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0, "gravityScale": -100000},
                      {"type": "BoxCollider", "size": [0, 100000]}, {"type": "CircleCollider", "radius": 0}]},
      {"name": "Hinge", "components": [{"type": "Body"}, {"type": "HingeJoint", "connectedBody": "@Far"}]},
      {"name": "Eye", "components": [{"type": "Camera", "size": 0, "target": "@Far"}]})"), {}}});
  return cases;
}

int WriteCorpus(const fs::path& dir) {
  const fs::path data = EK_DEFAULT_DATA_DIR;
  fs::create_directories(dir);
  int written = 0;
  auto write = [&](const std::string& name, const FuzzFolder& folder) {
    // The stream is a temporary, so the file is flushed and closed by the end of the statement. A
    // file of the same name from an earlier run is overwritten.
    std::ofstream(dir / name, std::ios::binary) << ek::fuzz::JoinFolder(folder);
    ++written;
  };
  for (const auto& entry : fs::directory_iterator(data / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    FuzzFolder folder{Slurp(entry.path()), {}};
    // A fresh set for each scene: a prefab used by two scenes goes into both inputs, as each input
    // must stand alone.
    std::set<std::string> seen;
    AddFilesNamedIn(folder.scene, data, folder, seen);
    // SplitFolder drops sections past this count anyway, so cutting here makes the written input
    // match what is read back. Files found last are the ones lost.
    if (folder.files.size() > ek::fuzz::kMaxFiles) folder.files.resize(ek::fuzz::kMaxFiles);
    write("scene-" + entry.path().stem().string(), folder);
  }
  // The three groups share one list, and its names become file names, so a new case needs a name
  // not used in any of them.
  auto cases = CrashCases();
  AddMapCases(cases);
  AddOtherCases(data, cases);
  for (const auto& [name, folder] : cases) write("case-" + name, folder);
  std::cout << "ek_fuzz_seeds: " << written << " inputs in " << dir.string() << "\n";
  return 0;
}

// libFuzzer's dictionary format: one "quoted" token a line, \\ and \" escaped.
std::string Quoted(const std::string& token) {
  std::string q = "\"";
  for (const char c : token) {
    // Only the backslash is added here; the character itself follows in the else branch below.
    if (c == '"' || c == '\\') q += '\\';
    // Control characters are written as hex, since a raw newline would split the token over two
    // lines: "\n" becomes \x0A.
    if (static_cast<unsigned char>(c) < 0x20) {
      // Room for the backslash, the x, two digits and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      q += hex;
    } else {
      q += c;
    }
  }
  return q + "\"";
}

int WriteDictionary(const fs::path& file) {
  // A set, so a registry name that repeats a key listed here is written once. Section marks carry
  // a newline on both sides, because SplitFolder accepts a mark only at the start of a line and
  // takes the rest of that line as the path.
  std::set<std::string> tokens = {
      "\"name\"", "\"tag\"", "\"layer\"", "\"layers\"", "\"objects\"", "\"gravity\"", "\"position\"",
      "\"rotation\"", "\"scale\"", "\"active\"", "\"components\"", "\"children\"", "\"type\"", "\"enabled\"",
      "\"prefab\"", "\"set\"", "\"target\"", "\"call\"", "\"arg\"", "\"ignoreCollisions\"", "\"@", "\"@./", "\"@.\"",
      "#", "/", "\"prefabs/", ".json\"", "\"prefabs/a.json\"", "\n=== prefabs/a.json\n", "\n=== prefabs/b.json\n",
      "1e39", "1e308", "-0", "100000", "1000", "2147483648", "true", "false", "null", "[[[[", "]]]]",
      // the build order and the sections of other files
      "\"scenes\"", "\"scenes/fuzz.json\"", "\n=== build.json\n", "\n=== maps/fuzz.tmj\n", "\n=== maps/fuzz.tsj\n",
      "\n=== maps/fuzz.tmx\n", "\n=== maps/fuzz.tsx\n", "\n=== maps/fuzz.tx\n", "\n=== maps/fuzz.tj\n",
      "\n=== animations/door.json\n", "\n=== sprites/ui.json\n", "\n=== texts/en.json\n", "\"maps/fuzz.tmj\"",
      // Tiled maps, tile sets and templates (JSON keys and XML names alike)
      "\"map\"", "\"tilelayer\"", "\"objectgroup\"", "\"imagelayer\"", "\"group\"", "\"template\"", "\"tilesets\"",
      "\"firstgid\"", "\"source\"", "\"fuzz.tsj\"", "\"fuzz.tj\"", "\"image\"", "\"imagewidth\"", "\"imageheight\"",
      "\"tilewidth\"", "\"tileheight\"", "\"width\"", "\"height\"", "\"spacing\"", "\"margin\"", "\"columns\"",
      "\"tilecount\"", "\"tileoffset\"", "\"tiles\"", "\"id\"", "\"animation\"", "\"tileid\"", "\"duration\"",
      "\"data\"", "\"chunks\"", "\"encoding\"", "\"base64\"", "\"csv\"", "\"compression\"", "\"zlib\"", "\"gzip\"",
      "\"zstd\"", "\"infinite\"", "\"orientation\"", "\"orthogonal\"", "\"x\"", "\"y\"", "\"offsetx\"", "\"offsety\"",
      "\"parallaxx\"", "\"parallaxy\"", "\"opacity\"", "\"visible\"", "\"tintcolor\"", "\"properties\"", "\"value\"",
      "\"class\"", "\"solid\"", "\"gid\"", "\"ellipse\"", "\"point\"", "\"polygon\"", "\"polyline\"", "\"repeatx\"",
      "\"transparentcolor\"", "\"object\"", "<map ", "<layer ", "<group ", "<objectgroup ", "<object ", "<tileset ",
      "<image ", "<data ", "<chunk ", "<tile ", "<property ", "<properties>", "<polygon points=", "<template>", "</",
      "2147483650", "3e38", "1e-39", "4096",
      // animation controllers
      "\"states\"", "\"defaultState\"", "\"parameters\"", "\"transitions\"", "\"clipSets\"", "\"frames\"", "\"fps\"",
      "\"loop\"", "\"length\"", "\"events\"", "\"time\"", "\"tracks\"", "\"keys\"", "\"property\"", "\"alpha\"",
      "\"from\"", "\"to\"", "\"when\"", "\"exitTime\"", "\"param\"", "\"trigger\"", "\"bool\"", "\"float\"", "..",
      // atlases
      "\"pixelsPerUnit\"", "\"w\"", "\"h\"", "\"pivot\"", "\"border\"", "\"tileX\""};
  // Names are stored with their JSON quotes, so a mutation inserts a complete string; Quoted then
  // escapes those quotes for the dictionary.
  for (const ClassInfo* c : Registry::Get().All()) {
    tokens.insert("\"" + c->name + "\"");
    for (const FieldInfo& f : c->fields) {
      tokens.insert("\"" + f.name + "\"");
      for (const std::string& e : f.type.enumNames) tokens.insert("\"" + e + "\"");
    }
    for (const OperationInfo& o : c->operations) tokens.insert("\"" + o.name + "\"");
  }
  std::ofstream out(file, std::ios::binary);
  for (const std::string& t : tokens) out << Quoted(t) << "\n";
  std::cout << "ek_fuzz_seeds: " << tokens.size() << " tokens in " << file.string() << "\n";
  // A file that could not be opened leaves the stream failed, which gives exit code 1.
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Any other number of arguments leaves what empty, which matches neither mode and ends in the
  // usage text and exit code 2.
  const std::string what = argc == 3 ? argv[1] : "";
  if (what == "corpus") return WriteCorpus(argv[2]);
  if (what == "dictionary") return WriteDictionary(argv[2]);
  std::cerr << "usage: ek_fuzz_seeds corpus DIR | dictionary FILE\n";
  return 2;
}
