// Small maps written by the tests, one feature at a time: a 16x9 map of 8-pixel tiles with a
// marked tile whose four quarters (red, green, blue, white from the top-left, clockwise
// red-green-white-blue) show any flip, turn or shift. The camera sees the map's top-left
// corner at the screen's, 4 screen pixels to a map pixel: tile (c, r) covers screen pixels
// 32c..32c+31, 32r..32r+31.
#include <zlib.h>
#include <zstd.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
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

// Splits a number into four bytes, highest first, the order PNG wants for its lengths, sizes and
// checksums. A colour written as 0xRRGGBBAA comes out as R, G, B, A by the same split: kRed,
// 0xff0000ff, gives ff 00 00 ff.
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// An RGBA picture as a PNG file.
void WritePng(const fs::path& path, int w, int h, const std::vector<std::uint32_t>& rgba) {
  // The picture before compression: h rows of 1 + 4 * w bytes, top row first.
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // PNG puts a filter number before each row; 0 means the bytes follow unfiltered. Without it a
    // reader would take the first red value for the filter.
    raw.push_back('\0');
    for (int x = 0; x < w; ++x) raw += Be32(rgba[static_cast<std::size_t>(y) * w + x]);
  }
  // compressBound gives the largest size the packed data can reach. compress then overwrites size
  // with the length it really used, and the resize below cuts off the unused tail.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  // A PNG chunk is length, type, data, checksum. The length counts the data alone, while the
  // checksum covers type and data together, so the two are taken from different strings.
  auto chunk = [](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return Be32(static_cast<std::uint32_t>(data.size())) + body +
           Be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  };
  // After width and height come 8 bits a channel, colour type 6 (RGBA) and zeros for compression,
  // filter and interlacing, 13 bytes in all. The explicit length 5 keeps the zero bytes, at which
  // a plain C string would end.
  const std::string header = Be32(static_cast<std::uint32_t>(w)) + Be32(static_cast<std::uint32_t>(h)) + std::string("\x08\x06\0\0\0", 5);
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read as soon as the function returns.
  std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n" << chunk("IHDR", header) << chunk("IDAT", packed)
                                        << chunk("IEND", "");
}

// Colours are 0xRRGGBBAA, fully opaque. Any two of them differ by 255 in at least one of red,
// green and blue, which lets Is compare with a wide tolerance.
constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kWhite = 0xffffffff,
                        kYellow = 0xffff00ff, kCyan = 0x00ffffff, kMagenta = 0xff00ffff;

// Four 8x8 tiles with a margin of 1 and a spacing of 2: 0 marked, 1 yellow, 2 cyan, 3 a
// yellow dot on magenta (the tile set's transparent colour). A 16x16 marked tile for the
// tile set of large tiles.
void WritePictures(const fs::path& dir) {
  // Width 40 is two margins of 1, four tiles of 8 and three gaps of 2; height 10 is one tile and
  // two margins. Margins and gaps stay transparent, so a tile cut at the wrong place shows up in
  // the sampled colours.
  std::vector<std::uint32_t> sheet(40 * 10, 0);
  for (int t = 0; t < 4; ++t)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        std::uint32_t c = kYellow;
        // The mark has a different colour in each quarter, so each of the eight flips and turns
        // gives a different picture.
        if (t == 0) c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
        if (t == 2) c = kCyan;
        // The dot covers pixels 2 to 5 both ways, which leaves a magenta border two pixels wide
        // around it.
        if (t == 3) c = (x >= 2 && x < 6 && y >= 2 && y < 6) ? kYellow : kMagenta;
        // Skips the margin and steps 10 pixels a tile, 8 of picture and 2 of gap: tile 3 starts at
        // column 31 and ends at column 38, just before the right margin.
        sheet[static_cast<std::size_t>(1 + y) * 40 + 1 + t * 10 + x] = c;
      }
  WritePng(dir / "tiles.png", 40, 10, sheet);
  // The same mark at twice the size, without margin: each quarter is 8x8 pixels, as large as a
  // whole map cell.
  std::vector<std::uint32_t> big(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) big[static_cast<std::size_t>(y) * 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
  WritePng(dir / "big.png", 16, 16, big);
}

// Tile ids in here count from 0, while maps add the set's firstgid. With firstgid 1, map id 1 is
// the marked tile, 2 the animated one (yellow, then cyan, 100 ms each), 3 plain cyan and 4 the dot
// on the transparent colour.
const char* kTileSet = R"(<tileset name="tiles" tilewidth="8" tileheight="8" spacing="2" margin="1" tilecount="4" columns="4">
  <image source="tiles.png" trans="ff00ff" width="40" height="10"/>
  <tile id="1"><animation><frame tileid="1" duration="100"/><frame tileid="2" duration="100"/></animation></tile>
 </tileset>)";

// Layer data of a 16x9 layer holding `gid` at (col, row), in Tiled's encodings.
std::vector<std::uint32_t> Grid(std::uint32_t gid, int col, int row) {
  // Id 0 is an empty cell. Cells run row by row, so (3, 2) is index 2 * 16 + 3 = 35.
  std::vector<std::uint32_t> ids(16 * 9, 0);
  ids[static_cast<std::size_t>(row) * 16 + col] = gid;
  return ids;
}

// Takes three bytes at a time as one 24-bit number and writes it as four characters of 6 bits. A
// short last group is padded with "=": the single byte 0x01 becomes "AQ==".
std::string Base64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise widen to a negative number and set bits outside its own 8.
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += a[(v >> 18) & 63];
    out += a[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? a[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? a[v & 63] : '=';
  }
  return out;
}

// Writes the ids as Tiled's binary layer data and compresses them. An empty compression returns
// the raw bytes, "zstd" and "gzip" pick those formats, and anything else ends up as zlib.
std::string Packed(const std::vector<std::uint32_t>& ids, const std::string& compression) {
  std::string raw;
  // Tiled stores each id as four bytes, lowest first, whatever the machine's own order. The flip
  // flags sit in the high bits and so travel in the last byte.
  for (std::uint32_t id : ids)
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<char>((id >> (8 * b)) & 0xff));
  if (compression == "zstd") {
    // The buffer starts at the worst-case size and is cut down to the length ZSTD_compress
    // returns.
    std::string out(ZSTD_compressBound(raw.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
    return out;
  }
  if (compression.empty()) return raw;
  z_stream z{};
  // The window-bits argument also chooses the wrapper: 15 gives a zlib header and checksum, 31 (15
  // + 16) a gzip one.
  deflateInit2(&z, 9, Z_DEFLATED, compression == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is asked after deflateInit2 because the bound depends on the chosen settings.
  // With a buffer of that size one deflate call with Z_FINISH completes the stream, so no loop is
  // needed.
  std::string out(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // total_out is the number of bytes written; the rest of the buffer is dropped.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Ids are printed as unsigned decimals, flip flags included, so a flipped tile appears as a number
// above two thousand million. There is a comma between ids and none after the last.
std::string Csv(const std::vector<std::uint32_t>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out;
}

// <data> of a .tmx layer in one of Tiled's layer formats.
std::string TmxData(const std::vector<std::uint32_t>& ids, const std::string& format) {
  // The formats "csv" and "xml" are written as text. The other names mean base64: "base64" itself
  // is uncompressed, and "zlib", "gzip" and "zstd" also serve as the name of the compression.
  if (format == "csv") return "<data encoding=\"csv\">" + Csv(ids) + "</data>";
  if (format == "xml") {
    std::string out = "<data>";
    // An empty cell still needs its element: the cells have no positions, so leaving one out would
    // move the tiles after it.
    for (std::uint32_t id : ids) out += id ? "<tile gid=\"" + std::to_string(id) + "\"/>" : "<tile/>";
    return out + "</data>";
  }
  const std::string compression = format == "base64" ? "" : format;
  // The compression attribute is left out for uncompressed data. The line breaks around the text
  // are part of the element, so the reader has to skip white space before decoding.
  return "<data encoding=\"base64\"" + (compression.empty() ? std::string() : " compression=\"" + compression + "\"") +
         ">\n" + Base64(Packed(ids, compression)) + "\n</data>";
}

// Puts a 16x9 map around the given pieces, which go in as they stand. Tile sets come before the
// body. Extra attributes are joined straight onto infinite="0", so they must begin with a space.
std::string TmxMap(const std::string& body, const std::string& tilesets = std::string("<tileset firstgid=\"1\" source=\"tiles.tsx\"/>"),
                   const std::string& attributes = "") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="16" height="9" tilewidth="8" tileheight="8" infinite="0")" +
         attributes + ">\n" + tilesets + "\n" + body + "\n</map>\n";
}

// The attributes follow height="9" directly and must bring their own leading space. Since they are
// not escaped or checked, a caller can also close the tag there and add child elements, as the
// concave shapes test does.
std::string Layer(const std::string& name, const std::vector<std::uint32_t>& ids, const std::string& attributes = "",
                  const std::string& format = "csv") {
  return "<layer name=\"" + name + "\" width=\"16\" height=\"9\"" + attributes + ">" + TmxData(ids, format) + "</layer>";
}

// The four quarters of tile (c, r) on the screen, top-left clockwise... as read: TL, TR, BL, BR.
struct Quarters {
  Rgba tl, tr, bl, br;
};

// Compares red, green and blue, each to within 39, and ignores alpha. The slack absorbs rounding
// in the renderer, and the test colours are much further apart than that.
bool Is(Rgba p, std::uint32_t c) {
  auto near = [](int a, int b) { return std::abs(a - b) < 40; };
  return near(p.r, static_cast<int>(c >> 24)) && near(p.g, static_cast<int>((c >> 16) & 0xff)) &&
         near(p.b, static_cast<int>((c >> 8) & 0xff));
}

// Turns a pixel into a colour name so that failures read "shows green red" instead of numbers. A
// colour near none of the named ones is given as its red, green and blue values.
std::string Name(Rgba p) {
  for (auto [c, n] : {std::pair{kRed, "red"}, {kGreen, "green"}, {kBlue, "blue"}, {kWhite, "white"}, {kYellow, "yellow"},
                      {kCyan, "cyan"}, {kMagenta, "magenta"}, {0x000000ffu, "black"}})
    if (Is(p, c)) return n;
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// Gives each test a data folder of its own. A test writes its files, calls Show or ShowScene to
// load the map and draw it, and then checks pixels of the stored frame. The files have to be
// written before the map is placed.
class TiledFeatures : public ::testing::Test {
 protected:
  TiledFeatures() {
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's folders.
    dir = fs::temp_directory_path() / ("ek_tiled_features_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test name may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir / "maps");
    fs::create_directories(dir / "prefabs");
    WritePictures(dir / "maps");
    Write("maps/tiles.tsx", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + kTileSet);
  }
  ~TiledFeatures() override { fs::remove_all(dir); }

  // Replaces a file that is already there, which lets a test rewrite maps/m.tmx for each of its
  // cases. The temporary stream closes at the end of the statement, so a load right after it finds
  // the whole text. The folder must exist.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }

  // Places the map and draws a frame; false when the map did not load.
  TileMap& Show(const std::string& file, Vec2 camera = {10, 5}) {
    // Each call builds a new world and destroys the former one, so a TileMap reference from an
    // earlier Show must not be used afterwards. A map that fails to load still returns its
    // component; callers ask loaded() and error().
    world = std::make_unique<TestWorld>(std::vector<std::string>{"Default", "Ground"});
    world->engine.dataDir = dir.string();
    world->Object("Camera", nullptr, {camera.x, camera.y, -10}).AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    // Half the view is 640 by 360 screen pixels, or 10 by 5.625 units at 64 pixels to a unit. From
    // a camera at (10, 5) the view's top-left corner is (0, 5 + 5.625) = (0, 10.625), which is
    // where the map starts.
    auto& m = world->Object("Terrain", nullptr, {0, 10.625f, 0}).AddComponent<TileMap>();
    m.map = file;
    // Half a unit for 8 map pixels makes 16 map pixels to a unit, and 64 / 16 = 4 screen pixels to
    // a map pixel. The fields are set before Begin, by which time the map is loaded.
    m.tileSize = 0.5f;
    world->Begin();
    Render();
    return m;
  }
  // The same through a scene file, as a level has it: the map's objects become the scene's.
  TileMap& ShowScene(const std::string& file) {
    // No layer names are passed here, since the scene text below lists its own.
    world = std::make_unique<TestWorld>();
    world->engine.dataDir = dir.string();
    LevelLoader loader(dir.string());
    std::vector<std::string> errors;
    const std::string scene = R"({"name": "S", "layers": ["Default", "Ground"], "objects": [
        {"name": "Camera", "position": [10, 5, -10], "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
        {"name": "Terrain", "position": [0, 10.625, 0], "components": [{"type": "TileMap", "tileSize": 0.5, "map": ")" +
                              file + "\"}]}]}";
    auto def = loader.ParseScene("scenes/s.json", scene, errors);
    // The message looks at errors only when there are some, because front() on an empty vector is
    // undefined.
    EXPECT_TRUE(def) << (errors.empty() ? "" : errors.front());
    // The built scene takes the place of the test world's own, so Render and FindByPath work on
    // the objects that came from the scene text.
    if (def) world->scene = &world->engine.scenes().Adopt(BuildScene(world->engine, *def, 0));
    world->Frame();
    Render();
    return *world->scene->FindByPath("Terrain")->GetComponent<TileMap>();
  }
  // Draws the world as it stands and does not move game time on; after RunSeconds a test has to
  // call it again to see the change. It returns void because ASSERT_TRUE needs that, and a failed
  // assertion leaves just this function, not the caller.
  void Render() {
    frame = std::make_unique<SoftwareFrame>(dir.string());
    ASSERT_TRUE(frame->ok()) << frame->error();
    frame->Render(*world->scene);
  }
  // Samples the middle of each 16-pixel quarter, away from the edges where neighbouring colours
  // could mix. Tile (3, 2) starts at (96, 64) and is read at (104, 72), (120, 72), (104, 88) and
  // (120, 88).
  Quarters At(int col, int row) const {
    const int x = col * 32, y = row * 32;
    return {frame->Pixel(x + 8, y + 8), frame->Pixel(x + 24, y + 8), frame->Pixel(x + 8, y + 24), frame->Pixel(x + 24, y + 24)};
  }
  // The colours are given in reading order: top left, top right, bottom left, bottom right. A
  // mismatch is reported with the four colours found, and the test goes on.
  void ExpectMark(int col, int row, std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br) const {
    const Quarters q = At(col, row);
    EXPECT_TRUE(Is(q.tl, tl) && Is(q.tr, tr) && Is(q.bl, bl) && Is(q.br, br))
        << "tile (" << col << ", " << row << ") shows " << Name(q.tl) << " " << Name(q.tr) << " / " << Name(q.bl) << " "
        << Name(q.br);
  }
  void ExpectUpright(int col, int row) const { ExpectMark(col, row, kRed, kGreen, kBlue, kWhite); }
  // Empty means that the camera's black background shows through. Comparing names rather than
  // calling Is puts the colour that was found into the failure message.
  void ExpectEmpty(int col, int row) const {
    const Quarters q = At(col, row);
    for (Rgba p : {q.tl, q.tr, q.bl, q.br}) EXPECT_EQ(Name(p), "black") << "tile (" << col << ", " << row << ")";
  }

  fs::path dir;
  // Owns the objects and components the tests hold references to; those last until the next Show,
  // ShowScene or Place replaces it.
  std::unique_ptr<TestWorld> world;
  // The picture made by the latest Render. It does not follow the world as time goes on.
  std::unique_ptr<SoftwareFrame> frame;
};

TEST_F(TiledFeatures, EveryLayerFormatOfBothFileKindsReadsTheSameTiles) {
  // A flipped tile is used because its flag shares the 32-bit id with the tile number: a reader
  // that loses the high bits would show the mark unmirrored. Column and row differ, so swapping
  // them would be noticed too.
  const std::vector<std::uint32_t> ids = Grid(1 | kTileFlipX, 3, 2);
  for (const std::string format : {"csv", "xml", "base64", "zlib", "gzip", "zstd"}) {
    SCOPED_TRACE(format);
    Write("maps/m.tmx", TmxMap(Layer("L", ids, "", format)));
    Show("maps/m.tmx");
    ExpectMark(3, 2, kGreen, kRed, kWhite, kBlue);
    ExpectEmpty(2, 2);
  }
  // The JSON form names its compression even when there is none, as an empty string.
  for (const std::string compression : {"", "zlib", "gzip", "zstd"}) {
    SCOPED_TRACE("tmj " + compression);
    const std::string data = "\"encoding\": \"base64\", \"compression\": \"" + compression + "\", \"data\": \"" +
                             Base64(Packed(ids, compression)) + "\"";
    Write("maps/m.tmj", R"({"orientation": "orthogonal", "width": 16, "height": 9, "tilewidth": 8, "tileheight": 8,
      "tilesets": [{"firstgid": 1, "source": "tiles.tsx"}],
      "layers": [{"type": "tilelayer", "name": "L", "width": 16, "height": 9, )" + data + "}]}");
    Show("maps/m.tmj");
    ExpectMark(3, 2, kGreen, kRed, kWhite, kBlue);
  }
}

TEST_F(TiledFeatures, AllEightFlipsAndTurnsOfATile) {
  struct Case { std::uint32_t flags; std::uint32_t tl, tr, bl, br; };
  // With several flags the diagonal swap comes first and the mirroring after it. Swapping gives
  // red blue / green white; flipping that left to right gives blue red / white green, the sixth
  // row.
  const Case cases[] = {
      {0, kRed, kGreen, kBlue, kWhite},
      {kTileFlipX, kGreen, kRed, kWhite, kBlue},
      {kTileFlipY, kBlue, kWhite, kRed, kGreen},
      {kTileFlipX | kTileFlipY, kWhite, kBlue, kGreen, kRed},
      {kTileFlipDiagonal, kRed, kBlue, kGreen, kWhite},
      {kTileFlipDiagonal | kTileFlipX, kBlue, kRed, kWhite, kGreen},  // a quarter turn clockwise
      {kTileFlipDiagonal | kTileFlipY, kGreen, kWhite, kRed, kBlue},  // a quarter turn back
      {kTileFlipDiagonal | kTileFlipX | kTileFlipY, kWhite, kGreen, kBlue, kRed},
  };
  std::vector<std::uint32_t> ids(16 * 9, 0);
  // Tiles stand in every second column, 0 to 14, so that one drawn too wide or shifted does not
  // cover the next.
  for (int i = 0; i < 8; ++i) ids[static_cast<std::size_t>(2 * i)] = 1 | cases[i].flags;
  Write("maps/m.tmx", TmxMap(Layer("L", ids)));
  Show("maps/m.tmx");
  for (int i = 0; i < 8; ++i) ExpectMark(2 * i, 0, cases[i].tl, cases[i].tr, cases[i].bl, cases[i].br);
}

TEST_F(TiledFeatures, GroupsAndLayersCarryVisibilityOpacityTintAndOffsets) {
  // Each layer has a column of its own, so no result can hide another. Offsets are in map pixels,
  // 8 to a cell, and add up through the groups: the deep tile goes from (7, 1) by 16 pixels right
  // and 8 down to (9, 2).
  const std::string body =
      Layer("Shifted", Grid(1, 1, 1), " offsetx=\"8\" offsety=\"16\"") +            // to (2, 3)
      "<group name=\"Hidden\" visible=\"0\">" + Layer("Inside", Grid(1, 5, 1)) + "</group>" +
      "<group name=\"Moved\" offsetx=\"16\">" + "<group name=\"Deeper\" offsety=\"8\">" + Layer("Deep", Grid(1, 7, 1)) +
      "</group></group>" +                                                            // to (9, 2)
      "<group name=\"Faint\" opacity=\"0.5\">" + Layer("Half", Grid(1, 12, 1), " opacity=\"0.5\"") + "</group>" +
      "<group name=\"Tinted\" tintcolor=\"#ffff00\">" + Layer("Tint", Grid(1, 14, 1), " tintcolor=\"#00ffff\"") + "</group>";
  Write("maps/m.tmx", TmxMap(body));
  Show("maps/m.tmx");
  ExpectUpright(2, 3);
  ExpectEmpty(1, 1);
  ExpectEmpty(5, 1);
  ExpectUpright(9, 2);
  // The group's and the layer's opacity multiply, 0.5 * 0.5 = 0.25, and a quarter of 255 over
  // black is about 64.
  const Rgba faint = At(12, 1).br;  // white at a quarter
  EXPECT_NEAR(faint.r, 64, 8);
  EXPECT_NEAR(faint.g, 64, 8);
  // Yellow over cyan leaves green: white turns green, red turns black.
  EXPECT_EQ(Name(At(14, 1).br), "green");
  // Tints multiply channel by channel: #ffff00 times #00ffff leaves green alone, and the red
  // quarter has no green in it.
  EXPECT_EQ(Name(At(14, 1).tl), "black");
}

TEST_F(TiledFeatures, ParallaxLayersShiftAgainstTheCamera) {
  // The three tiles share column 4 and differ in row, so with no parallax shift they stand exactly
  // below one another.
  Write("maps/m.tmx", TmxMap(Layer("Near", Grid(1, 4, 1)) + Layer("Far", Grid(1, 4, 3), " parallaxx=\"0.5\"") +
                             Layer("Fixed", Grid(1, 4, 5), " parallaxx=\"0\" parallaxy=\"0\"")));
  // The parallax origin (0, 0) is the map's top-left: from a view centred there, every layer
  // is where it lies.
  Show("maps/m.tmx", {0, 10.625f});
  // The map's corner is now in the middle of the screen, (640, 360), so column 4 begins at 640 +
  // 128 = 768.
  const int x0 = 640 + 4 * 32, y0 = 360;  // tile (4, r) from a view centred on the map's corner
  EXPECT_EQ(Name(frame->Pixel(x0 + 8, y0 + 32 + 8)), "red");
  EXPECT_EQ(Name(frame->Pixel(x0 + 8, y0 + 96 + 8)), "red");
  // Two units (128 pixels) right: the world moves 128 pixels left, the far layer 64, the
  // fixed one stays on the screen.
  Show("maps/m.tmx", {2, 10.625f});
  // The near layer has no parallax factor and moves with the world by the full 128 pixels, from
  // 768 to 640.
  EXPECT_EQ(Name(frame->Pixel(x0 - 128 + 8, y0 + 32 + 8)), "red");
  EXPECT_EQ(Name(frame->Pixel(x0 - 64 + 8, y0 + 96 + 8)), "red");
  // Eight pixels left of the far tile must be background. Together with the red sample before it,
  // this puts the tile's left edge close to 768 - 64 = 704.
  EXPECT_EQ(Name(frame->Pixel(x0 - 64 - 8, y0 + 96 + 8)), "black");
  EXPECT_EQ(Name(frame->Pixel(x0 + 8, y0 + 160 + 8)), "red");
}

TEST_F(TiledFeatures, ImageLayersLargeTilesTileOffsetsAndTheTransparentColour) {
  // Ids 1 to 4 belong to the first set and 10 to the second. The ids between them are used by no
  // tile set and by no layer here.
  const std::string sets = std::string("<tileset firstgid=\"1\" source=\"tiles.tsx\"/>") +
                           R"(<tileset firstgid="10" name="big" tilewidth="16" tileheight="16" tilecount="1" columns="1">
                                <tileoffset x="8" y="0"/><image source="big.png" width="16" height="16"/></tileset>)";
  // A tile larger than its cell grows up and to the right from the cell's bottom-left corner:
  // 16x16 pixels on (1, 3) cover columns 1 and 2, rows 2 and 3. The tile set's offset of 8 pixels
  // then moves this to columns 2 and 3.
  const std::string body = Layer("Big", Grid(10, 1, 3)) +         // 2x2 cells standing on (1, 3), shifted one cell right
                           Layer("Keyed", Grid(4, 6, 1)) +         // magenta invisible, the yellow dot shows
                           R"(<imagelayer name="Picture" offsetx="80" offsety="40"><image source="big.png" width="16" height="16"/></imagelayer>)";
  Write("maps/m.tmx", TmxMap(body, sets));
  Show("maps/m.tmx");
  // The big tile covers cells (2..3, 2..3): its red quarter is cell (2, 2).
  EXPECT_EQ(Name(At(2, 2).tl), "red");
  // Each quarter of the large tile fills a whole cell, so one sample in a cell is enough to tell
  // which quarter lies there.
  EXPECT_EQ(Name(At(3, 2).tl), "green");
  EXPECT_EQ(Name(At(2, 3).tl), "blue");
  EXPECT_EQ(Name(At(3, 3).br), "white");
  EXPECT_EQ(Name(At(1, 3).tl), "black");
  EXPECT_EQ(Name(frame->Pixel(6 * 32 + 2, 32 + 2)), "black");     // magenta is not drawn
  // Sixteen screen pixels in is map pixel 4 of the tile, inside the dot. The sample before it, two
  // screen pixels in, falls on map pixel 0 in the magenta border.
  EXPECT_EQ(Name(frame->Pixel(6 * 32 + 16, 32 + 16)), "yellow");
  // The picture at map pixel (80, 40): cells (10..11, 5..6) from screen (320, 160).
  EXPECT_EQ(Name(frame->Pixel(320 + 8, 160 + 8)), "red");
  // 56 screen pixels are 14 map pixels, well inside the picture's bottom-right quarter, which
  // begins at 8.
  EXPECT_EQ(Name(frame->Pixel(320 + 56, 160 + 56)), "white");
}

TEST_F(TiledFeatures, TileAnimationsPlayInGameTime) {
  // Map id 2 is tile 1 of the set, whose animation has two frames of 100 ms and so repeats after
  // 200 ms.
  Write("maps/m.tmx", TmxMap(Layer("L", Grid(2, 0, 0))));
  Show("maps/m.tmx");
  EXPECT_EQ(Name(At(0, 0).tl), "yellow");
  // The times avoid the frame changes by 20 ms: 0.12 s lies in the second frame, and 0.22 s in
  // total is 0.02 s into the next round, yellow again.
  world->RunSeconds(0.12);
  Render();
  EXPECT_EQ(Name(At(0, 0).tl), "cyan");
  world->RunSeconds(0.1);
  Render();
  EXPECT_EQ(Name(At(0, 0).tl), "yellow");
}

TEST_F(TiledFeatures, InfiniteMapsAndTileObjects) {
  // The chunk covers columns -16 to -1, so index 15 is the last cell of its first row. The lambda
  // is called on the spot to build the 256 ids inside the expression.
  const std::string chunk = "<chunk x=\"-16\" y=\"0\" width=\"16\" height=\"16\">" + Csv([] {
                              std::vector<std::uint32_t> ids(256, 0);
                              ids[15] = 1;  // column -1, row 0
                              return ids;
                            }()) + "</chunk>";
  // The second object's gid, 2147483649, is 0x80000001: tile 1 with the highest bit set, Tiled's
  // flag for a horizontal flip. Its 16x16 size stretches the 8x8 tile.
  const std::string infinite = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="16" height="9" tilewidth="8" tileheight="8" infinite="1">
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer name="L" width="16" height="9"><data encoding="csv">)" + chunk + R"(</data></layer>
 <objectgroup name="Things">
  <object id="1" gid="1" x="32" y="40" width="8" height="8"/>
  <object id="2" gid="2147483649" x="48" y="40" width="16" height="16"/>
 </objectgroup>
</map>)";
  Write("maps/m.tmx", infinite);
  TileMap& m = Show("maps/m.tmx", {9.5f, 5});  // half a unit left: column -1 is the screen's first
  ASSERT_TRUE(m.loaded()) << m.error();
  // The layer begins at its chunk's first column and not at 0, so indexes into its cells have to
  // take this start into account.
  EXPECT_EQ(m.data().layers[0].x, -16);
  EXPECT_EQ(Name(frame->Pixel(8, 8)), "red");
  EXPECT_EQ(Name(frame->Pixel(8, 24)), "blue");
  // Tile objects stand on their bottom-left corner: the first covers map pixels (32..40,
  // 32..40), screen (160..191, 128..159); the second, twice as large and mirrored, covers
  // (48..64, 24..40), screen (224..287, 96..159).
  EXPECT_EQ(Name(frame->Pixel(160 + 8, 128 + 8)), "red");
  EXPECT_EQ(Name(frame->Pixel(160 + 24, 128 + 24)), "white");
  // Map pixel 48 lands at 48 * 4 + 32 = 224; the extra 32 come from the camera standing half a
  // unit further left. The object is 64 screen pixels wide, so +8 and +56 fall into opposite
  // quarters.
  EXPECT_EQ(Name(frame->Pixel(224 + 8, 96 + 8)), "green");
  EXPECT_EQ(Name(frame->Pixel(224 + 56, 96 + 8)), "red");
  EXPECT_EQ(Name(frame->Pixel(224 + 56, 96 + 56)), "blue");
}

// Groups inside groups, `depth` deep.
std::string Nested(int depth) {
  // Opens the groups one inside the other and then closes them, which gives well-formed text at
  // any depth; 0 gives an empty string.
  std::string groups;
  for (int i = 0; i < depth; ++i) groups += "<group name=\"g\">";
  for (int i = 0; i < depth; ++i) groups += "</group>";
  return groups;
}

TEST_F(TiledFeatures, BrokenMapsNameTheFileTheLayerOrTileSetAndTheFeature) {
  // The last field is a part of the expected message, so a case can leave out the wording around
  // it.
  struct Case { const char* name; std::string text; const char* says; };
  // Each text fails for one reason, and its message must say where. The malformed file expects
  // just the prefix with the map's name. The cut zlib data keeps its first 10 bytes, so it starts
  // like a valid stream and ends too early; 40 nested groups go past the limit of 32.
  const Case cases[] = {
      {"isometric", R"(<map orientation="isometric" width="1" height="1" tilewidth="8" tileheight="8"/>)",
       "tile map maps/m.tmx: the isometric orientation is not supported"},
      {"notXml", "<map", "tile map maps/m.tmx: "},
      {"lzma", TmxMap("<layer name=\"Ground\" width=\"16\" height=\"9\"><data encoding=\"base64\" compression=\"lzma\">AAAA</data></layer>"),
       "layer \"Ground\": compression \"lzma\" is not supported"},
      {"shortData", TmxMap("<layer name=\"Ground\" width=\"16\" height=\"9\"><data encoding=\"csv\">1,2</data></layer>"),
       "layer \"Ground\": needs 16 x 9 tile ids"},
      {"truncatedZlib", TmxMap("<layer name=\"Ground\" width=\"16\" height=\"9\"><data encoding=\"base64\" compression=\"zlib\">" +
                               Base64(Packed(Grid(1, 0, 0), "zlib").substr(0, 10)) + "</data></layer>"),
       "layer \"Ground\": tile data is not valid zlib data"},
      {"missingTileSet", TmxMap(Layer("L", Grid(1, 0, 0)), "<tileset firstgid=\"1\" source=\"none.tsx\"/>"),
       "tile set \"none.tsx\": cannot open"},
      {"missingImage", TmxMap(Layer("L", Grid(1, 0, 0)), R"(<tileset firstgid="1" name="gone" tilewidth="8" tileheight="8"><image source="gone.png" width="8" height="8"/></tileset>)"),
       "tile set \"gone\": the image \"gone.png\" is missing"},
      {"unknownTile", TmxMap(Layer("L", Grid(99, 0, 0))), "layer \"L\": tile id 99 belongs to no tile set"},
      {"imageOutsideTheData", TmxMap(Layer("L", Grid(1, 0, 0)), R"(<tileset firstgid="1" name="far" tilewidth="8" tileheight="8"><image source="../../tiles.png" width="8" height="8"/></tileset>)"),
       "tile set \"far\": the image \"../../tiles.png\" lies outside the data folder"},
      {"prefabOutsideTheData", TmxMap(R"(<objectgroup name="O"><object id="3" x="0" y="0"><properties><property name="prefab" value="../secret.json"/></properties></object></objectgroup>)"),
       "layer \"O\": object 3: the prefab \"../secret.json\" is not a prefab file of the data folder"},
      {"absurdTiles", TmxMap(Layer("L", Grid(1, 0, 0)), R"(<tileset firstgid="1" name="huge" tilewidth="99999999" tileheight="8"><image source="tiles.png"/></tileset>)"),
       "tile set \"huge\": a tile size, margin, spacing or offset of 99999999 pixels is out of range"},
      {"farChunk", TmxMap(R"(<layer name="Far" width="16" height="9"><data encoding="csv"><chunk x="2000000000" y="0" width="1" height="1">1</chunk></data></layer>)"),
       "layer \"Far\": a chunk at 2000000000, 0 lies too far out"},
      {"deepGroups", TmxMap(Nested(40)), "groups nested deeper than 32 levels"},
      {"groupedLayer", TmxMap("<group name=\"G\"><layer name=\"Inner\" width=\"16\" height=\"9\"><data encoding=\"csv\">1</data></layer></group>"),
       "layer \"Inner\": needs 16 x 9 tile ids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("maps/m.tmx", c.text);
    // Each case rewrites the same file, and Show makes a new world, so neither tiles nor an error
    // text can carry over from the case before.
    TileMap& m = Show("maps/m.tmx");
    EXPECT_FALSE(m.loaded());
    EXPECT_NE(m.error().find(c.says), std::string::npos) << m.error();
    // A refused map must leave nothing half built: no child objects under the map's own.
    EXPECT_EQ(m.transform().childCount(), 0);
    // The check of the field without a running world has to give the same text as the component,
    // so both report a broken map alike.
    EXPECT_EQ(CheckMapField(dir.string(), "maps/m.tmx"), m.error());
  }
}


// Tiles with collision shapes: 1 fills its cell, 2 is a half-height step (its lower half),
// 3 a slope rising to the right, 4 a round stone, 5 an L-shaped block (concave).
const char* kShapeSet = R"(<tileset name="shapes" tilewidth="8" tileheight="8" spacing="2" margin="1" tilecount="4" columns="4">
  <image source="tiles.png" width="40" height="10"/>
  <tile id="1"><objectgroup><object x="0" y="4" width="8" height="4"/></objectgroup></tile>
  <tile id="2"><objectgroup><object x="0" y="0"><polygon points="0,8 8,0 8,8"/></object></objectgroup></tile>
  <tile id="3"><objectgroup><object x="0" y="0" width="8" height="8"><ellipse/></object></objectgroup></tile>
 </tileset>)";

// Checks the colliders a solid layer produces, in world units instead of pixels; no camera is
// placed and nothing is drawn. Place makes a new world, so crates are added after it and the tile
// set files written before it.
class TiledColliders : public TiledFeatures {
 protected:
  // The map one unit to a tile with its top-left corner at (0, 9): row r spans y 8 - r .. 9 - r.
  TileMap& Place(const std::string& body, const std::string& tilesets) {
    Write("maps/m.tmx", TmxMap(body, tilesets));
    world = std::make_unique<TestWorld>(std::vector<std::string>{"Default", "Ground"});
    world->engine.dataDir = dir.string();
    auto& m = world->Object("Terrain", nullptr, {0, 9, 0}).AddComponent<TileMap>();
    m.map = "maps/m.tmx";
    world->Begin();
    EXPECT_TRUE(m.loaded()) << m.error();
    return m;
  }
  // Looks at the map's direct children and collects the component of type C from each child that
  // has one. The result keeps the order of the children, on which the tests that index into it
  // depend.
  template <class C>
  std::vector<C*> Colliders(const TileMap& m) {
    std::vector<C*> out;
    for (Transform* t : m.transform().children())
      if (auto* c = t->gameObject().GetComponent<C>()) out.push_back(c);
    return out;
  }
  // The point given is the crate's centre. Rotation is locked so that it lands flat; with sides of
  // 0.8 its centre then rests 0.4 above whatever carries it.
  GameObject& Crate(Vec2 at) {
    GameObject& g = world->Object("Crate", nullptr, {at.x, at.y, 0});
    g.AddComponent<Body>().SetFixedRotation(true);
    g.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f});
    return g;
  }
};

TEST_F(TiledColliders, TileShapesBecomeBoxesCirclesAndPolygonsThatBodiesStandOn) {
  const std::string sets = "<tileset firstgid=\"1\" source=\"shapes.tsx\"/>";
  Write("maps/shapes.tsx", kShapeSet);
  std::vector<std::uint32_t> ids(16 * 9, 0);
  // Sets one cell of the layer; row 5, used below, spans y 3 to 4.
  auto put = [&](int col, int row, std::uint32_t gid) { ids[static_cast<std::size_t>(row) * 16 + col] = gid; };
  for (int c = 0; c < 4; ++c) put(c, 5, 2);  // a run of half steps: one box
  put(6, 5, 3);
  // Column 6 rises to x = 7 and the mirrored tile in column 7 falls away from it, so both slopes
  // share the corner (7, 4).
  put(7, 5, 3 | kTileFlipX);                  // the slope mirrored: a peak
  put(10, 5, 4);
  put(13, 5, 1), put(14, 5, 1);
  // The layer is solid through its group.
  TileMap& solid = Place("<group name=\"Solid\"><properties><property name=\"solid\" type=\"bool\" value=\"true\"/></properties>" +
            Layer("Ground", ids, "", "zlib") + "</group>",
        sets);
  const auto boxes = Colliders<BoxCollider>(solid);
  ASSERT_EQ(boxes.size(), 2u);
  // Full cells merge as ever; the half steps merge into one run along their lower halves.
  EXPECT_EQ(boxes[0]->transform().position().xy(), Vec2(14, 3.5f));
  // Cells 13 and 14 become one box from x 13 to 15 and y 3 to 4, with its centre at (14, 3.5).
  EXPECT_EQ(boxes[0]->size(), Vec2(2, 1));
  // Four half steps span x 0 to 4 and y 3 to 3.5, hence the centre (2, 3.25) and a height of 0.5.
  EXPECT_EQ(boxes[1]->transform().position().xy(), Vec2(2, 3.25f));
  EXPECT_EQ(boxes[1]->size(), Vec2(4, 0.5f));
  const auto circles = Colliders<CircleCollider>(solid);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->transform().position().xy(), Vec2(10.5f, 3.5f));
  // The ellipse fills its tile of one unit, so the radius is half a unit and the centre is the
  // cell's.
  EXPECT_FLOAT_EQ(circles[0]->radius(), 0.5f);
  const auto slopes = Colliders<PolygonCollider>(solid);
  ASSERT_EQ(slopes.size(), 2u);
  // Finds the topmost corner in world units. The points are relative to the collider's object, so
  // its position is added at the end.
  auto highest = [](const PolygonCollider& p) {
    Vec2 top{0, -1e9f};
    for (Vec2 q : p.points()) if (q.y > top.y) top = q;
    return p.transform().position().xy() + top;
  };
  EXPECT_EQ(highest(*slopes[0]), Vec2(7, 4));  // rising to the right
  EXPECT_EQ(highest(*slopes[1]), Vec2(7, 4));  // mirrored: falling to the right from the same peak

  // Crates dropped on the step, the full cells and the stone come to rest on their tops.
  GameObject& onStep = Crate({2, 6});
  GameObject& onFloor = Crate({14, 6});
  GameObject& onStone = Crate({10.5f, 6});
  // Long enough for the crates to fall about two units and settle before their heights are
  // compared.
  world->RunSeconds(1.5);
  EXPECT_NEAR(onStep.transform().position().y, 3.5f + 0.4f, 0.03f);
  EXPECT_NEAR(onFloor.transform().position().y, 4 + 0.4f, 0.03f);
  // The stone touches the flat crate at its topmost point alone, and the tolerance here is a
  // little wider than for the flat tops.
  EXPECT_NEAR(onStone.transform().position().y, 4 + 0.4f, 0.05f);
}

TEST_F(TiledColliders, ConcaveAndRotatedShapesAreCutIntoPiecesBox2DTakes) {
  // The L is the whole tile without its lower left quarter, 48 of 64 square pixels. The turned
  // square is 16 of 64; turning does not change its area. The pictures don't matter here because
  // nothing is drawn.
  Write("maps/shapes.tsx", R"(<tileset name="shapes" tilewidth="8" tileheight="8" tilecount="4" columns="4">
    <image source="tiles.png" width="40" height="10"/>
    <tile id="0"><objectgroup><object x="0" y="0"><polygon points="0,0 8,0 8,8 4,8 4,4 0,4"/></object></objectgroup></tile>
    <tile id="1"><objectgroup><object x="4" y="0" width="4" height="4" rotation="45"/></objectgroup></tile>
   </tileset>)");
  std::vector<std::uint32_t> ids(16 * 9, 0);
  ids[0] = 1;
  ids[2] = 2;
  // The attribute text closes the layer's start tag itself, adds the properties and leaves out the
  // last ">", which Layer then supplies.
  TileMap& m = Place(Layer("Ground", ids, "><properties><property name=\"solid\" type=\"bool\" value=\"true\"/></properties"),
                     "<tileset firstgid=\"1\" source=\"shapes.tsx\"/>");
  const auto pieces = Colliders<PolygonCollider>(m);
  // A concave L needs at least two convex pieces, and the square adds one more.
  ASSERT_GE(pieces.size(), 3u);  // the L in pieces, the turned square in one
  float area = 0;
  for (const PolygonCollider* p : pieces) {
    const auto& q = p->points();
    // Box2D's polygons have at most eight corners.
    ASSERT_LE(q.size(), 8u);
    // The shoelace sum gives twice the signed area of each piece, with the last corner joined to
    // the first. Because the signs are kept until the end, pieces wound in opposite directions
    // would cancel and miss the expected area.
    for (std::size_t i = 0; i < q.size(); ++i) area += q[i].x * q[(i + 1) % q.size()].y - q[(i + 1) % q.size()].x * q[i].y;
  }
  EXPECT_NEAR(std::fabs(area) * 0.5f, 0.75f + 0.25f, 1e-3f) << "the L covers three quarters of its tile, the square a quarter";
}

TEST_F(TiledFeatures, MapObjectsThatNameAPrefabPlaceIt) {
  // The file's name matches the class "marker" that two of the objects carry. The tag is set so
  // that the test can tell a placed copy from any other object.
  Write("prefabs/marker.json", R"({"name": "Marker", "tag": "Marker", "components": [{"type": "CircleCollider", "radius": 0.25}]})");
  // The four objects cover the ways to name a prefab and the shapes to place it by: a class on a
  // rectangle, a property on a point, a class on a tile object, and a rectangle with neither. The
  // property's path starts from the map's folder, hence the "../".
  Write("maps/m.tmx", TmxMap(R"(<objectgroup name="Things" offsetx="8">
    <object id="1" name="ByClass" type="marker" x="16" y="8" width="16" height="8">
      <properties><property name="CircleCollider.radius" type="float" value="0.75"/></properties></object>
    <object id="2" name="ByProperty" x="40" y="40"><point/>
      <properties><property name="prefab" type="file" value="../prefabs/marker.json"/></properties></object>
    <object id="3" name="Drawn" type="marker" gid="1" x="64" y="16" width="8" height="8"/>
    <object id="4" name="JustAPlace" x="0" y="0" width="8" height="8"/>
  </objectgroup>)"));
  // Goes through a scene file because the placed objects are expected at the root of the scene,
  // not below the map.
  TileMap& m = ShowScene("maps/m.tmx");
  ASSERT_TRUE(m.loaded()) << m.error();
  struct Expected { const char* name; Vec2 at; };
  // Map pixels are 1/16 unit (tileSize 0.5 for 8 pixels) from (0, 10.625); the layer is 8
  // pixels to the right. A rectangle places at its centre, a point at itself, a tile object at
  // the centre of its picture, which stands on (x, y). They are the scene's own from the start.
  const Expected expected[] = {{"ByClass", {(8 + 24) / 16.0f, 10.625f - 12 / 16.0f}},
                               {"ByProperty", {(8 + 40) / 16.0f, 10.625f - 40 / 16.0f}},
                               {"Drawn", {(8 + 68) / 16.0f, 10.625f - 12 / 16.0f}}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    // The copy is found under the map object's name, not the prefab's own "Marker".
    GameObject* placed = world->scene->FindByPath(e.name);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(placed->tag(), "Marker");
    EXPECT_NEAR(placed->transform().position().x, e.at.x, 1e-4f);
    EXPECT_NEAR(placed->transform().position().y, e.at.y, 1e-4f);
  }
  // "Type.field" properties set the copy's fields, as a placement's "set" does.
  EXPECT_FLOAT_EQ(world->scene->FindByPath("ByClass")->GetComponent<CircleCollider>()->radius(), 0.75f);
  // This object sets no radius, so it keeps the prefab's 0.25: the override on the other copy has
  // not changed the prefab.
  EXPECT_FLOAT_EQ(world->scene->FindByPath("ByProperty")->GetComponent<CircleCollider>()->radius(), 0.25f);
  // A shape with no class places nothing; it stays in the map's data for level code.
  EXPECT_EQ(world->scene->FindByPath("JustAPlace"), nullptr);
  // The object list keeps the file's order, so index 3 is the fourth object, even though the first
  // three were placed as prefabs.
  EXPECT_EQ(m.data().objects[3].name, "JustAPlace");
  // The prefab draws the object: its tile is not drawn as well.
  EXPECT_EQ(Name(frame->Pixel((8 + 64) * 4 + 8, (16 - 8) * 4 + 8)), "black");
}

TEST_F(TiledFeatures, ScenesNamingABrokenMapOrAMissingPrefabAreRefused) {
  Write("maps/good.tmx", TmxMap(Layer("L", Grid(1, 0, 0))));
  Write("maps/lost.tmx", TmxMap(R"(<objectgroup name="Things"><object id="7" name="Coin" x="0" y="0"><point/>
    <properties><property name="prefab" value="prefabs/none.json"/></properties></object></objectgroup>)"));
  Write("prefabs/marker.json", R"({"name": "Marker", "components": [{"type": "CircleCollider", "radius": 0.25}]})");
  // Builds a map whose one object places the marker prefab and overrides a single property of it.
  // The object has no name, so messages call it by its id, 8.
  auto overriding = [](const char* property, const char* value) {
    return TmxMap(std::string(R"(<objectgroup name="Things"><object id="8" type="marker" x="0" y="0"><point/><properties><property name=")") +
                  property + "\" value=\"" + value + "\"/></properties></object></objectgroup>");
  };
  // Three ways an override can fail: a value that is not a number, a field the component lacks,
  // and a component the prefab lacks.
  Write("maps/badvalue.tmx", overriding("CircleCollider.radius", "big"));
  Write("maps/badfield.tmx", overriding("CircleCollider.colour", "1"));
  Write("maps/badtype.tmx", overriding("Door.open", "true"));
  // A null message marks the map that must be accepted. It shows that the same scene text passes
  // when nothing is wrong with the map.
  struct Case { const char* map; const char* says; };
  const Case cases[] = {
      {"maps/good.tmx", nullptr},
      {"maps/badvalue.tmx", "object 8: property \"CircleCollider.radius\": \"big\" is not number"},
      {"maps/badfield.tmx", "object 8: property \"CircleCollider.colour\": CircleCollider has no field \"colour\""},
      {"maps/badtype.tmx", "object 8: property \"Door.open\": the prefab has no single Door component"},
      {"maps/missing.tmx", "field \"map\": tile map maps/missing.tmx: cannot open"},
      {"maps/lost.tmx", "maps/lost.tmx: layer \"Things\", object \"Coin\" (id 7): places the prefab \"prefabs/none.json\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    LevelLoader loader(dir.string());
    std::vector<std::string> errors;
    const std::string scene = std::string(R"({"name": "S", "objects": [{"name": "Terrain", "components": [{"type": "TileMap", "map": ")") +
                              c.map + "\"}]}]}";
    // The map and its prefabs are checked while the scene is parsed; no world is built, so a
    // broken map is refused before anything could run.
    auto def = loader.ParseScene("scenes/s.json", scene, errors);
    if (!c.says) {
      EXPECT_TRUE(def) << errors.front();
      continue;
    }
    EXPECT_FALSE(def);
    // One mistake must give exactly one error. The assertion also stops the test before errors[0]
    // is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
}

}  // namespace
