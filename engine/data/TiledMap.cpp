/*
 * Reads a Tiled map, in XML or JSON and gzipped or not, into a TileMapData and answers questions
 * about its tile sets. Load hands the file to ReadDocument, which turns XML into the JSON shape,
 * so that one Reader walks either format. Reader::Map works in a fixed order (tile size, tile
 * sets, layers with their objects, a check of the tile ids), since later steps look up what
 * earlier ones stored. One MapBudget counts what the map, its tile sets and its templates take. A
 * problem is thrown as a MapError, gains the name of its place on the way up, and ends in Load as
 * one message with the output emptied.
 */
#include "engine/data/TiledMap.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/base/LevelLimits.h"
#include "engine/data/LevelJson.h"

namespace ek {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A problem of the map; Load turns it into the message.
struct MapError {
  // Starts as the bare problem; catch blocks in Reader put the place in front and throw again,
  // which gives for example: tile map maps/a.tmx: layer "Ground": encoding "x" is not supported.
  std::string message;
};

// Does not return, so a function may end with it in place of a return value, as ReadDocument and
// TemplateGid do.
[[noreturn]] void Refuse(const std::string& message) { throw MapError{message}; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Larger maps than the limits of engine/data/LevelLimits.h are mistakes (or hostile files),
// not levels.
using level::kMaxGroupDepth;
constexpr int kMaxPixels = level::kMaxPictureSide;
// Limits the width and height of a grid as well as how far its corner may lie from zero.
constexpr int kMaxGrid = level::kMaxTileCoordinate;

// Whether a number of pixels is one a map can mean.
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// ---- limits ------------------------------------------------------------------------------
// What one map may hold in all, counted as it is read, so a small file cannot unpack into a
// large one.
struct MapBudget {
  // Running totals over one Load; they are not reset between layers or files, and passing a limit
  // throws.
  std::size_t tiles = 0, unpackedBytes = 0, layers = 0, tileShapes = 0, tileShapeCorners = 0, fileBytes = 0;

  // ReadDocument passes the size of the text after any gzip unpacking, so a small packed file
  // counts with what it grew to.
  void TakeFile(std::size_t bytes) {
    fileBytes += bytes;
    if (fileBytes > level::kMaxMapFilesBytes)
      Refuse("the map, its tile sets and templates hold more than the " + std::to_string(level::kMaxMapFilesBytes) +
             " bytes a map may read");
  }

  void TakeTileShape(const MapShape& shape) {
    // A shape counts as at least 16 corners, so that rectangles, ellipses and points, which have
    // no corner list, use up the allowance too: ten rectangles take 160, a polygon of 40 corners
    // takes 40.
    tileShapeCorners += std::max<std::size_t>(shape.points.size(), 16);
    if (++tileShapes > level::kMaxTileShapes || tileShapeCorners > level::kMaxTileShapeCorners)
      Refuse("the tile sets of the map have more than the " + std::to_string(level::kMaxTileShapes) +
             " collision shapes or " + std::to_string(level::kMaxTileShapeCorners) + " corners a map may have");
  }

  // Tiles about to be read into a layer or chunk, `packed` when they come compressed.
  void TakeTiles(std::size_t count, bool packed) {
    // One layer or chunk is judged by itself before it joins the total. TileData calls this before
    // it reserves or unpacks ids, so a refused size costs no memory for them.
    if (count > level::kMaxLayerTiles)
      Refuse(std::to_string(count) + " tiles, more than the " + std::to_string(level::kMaxLayerTiles) + " a layer may hold");
    tiles += count;
    if (tiles > level::kMaxMapTiles)
      Refuse("the map's layers hold more than the " + std::to_string(level::kMaxMapTiles) + " tiles a map may hold");
    if (!packed) return;
    // An id takes 4 bytes once unpacked: a compressed layer of 100 x 50 tiles adds 5000 tiles and
    // 20000 bytes.
    unpackedBytes += count * 4;
    if (unpackedBytes > level::kMaxMapUnpackedBytes)
      Refuse("the map's compressed layers unpack to more than the " + std::to_string(level::kMaxMapUnpackedBytes) +
             " bytes a map may unpack to");
  }
  void TakeLayer() {
    if (++layers > level::kMaxMapLayers)
      Refuse("more than the " + std::to_string(level::kMaxMapLayers) + " layers and groups a map may have");
  }
};

std::string ShownNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// A number of a map held to its range: past a float, or far past any level, it would reach the
// physics and the drawing as infinity.
float NumberWithin(double v, const char* key, double low, double high) {
  // The finite test cannot be dropped: a NaN compares false with both bounds and would pass them.
  if (!std::isfinite(v) || v < low || v > high)
    Refuse("\"" + std::string(key) + "\" is " + ShownNumber(v) + ", outside the range " + ShownNumber(low) + " to " +
           ShownNumber(high) + " a map may use");
  return static_cast<float>(v);
}

// Polygon and polyline corners, and the objects of a layer.
void CheckCount(std::size_t count, std::size_t limit, const std::string& what) {
  if (count > limit) Refuse(std::to_string(count) + " " + what + ", more than the " + std::to_string(limit) + " allowed");
}

// Succeeds when the stream reaches its own end with at most `limit` bytes. After a failure `out`
// may hold the part unpacked so far, so a caller must not use it.
bool Gunzip(const std::string& in, std::string& out, std::size_t limit) {
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) return false;  // zlib or gzip header
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  out.clear();
  char buffer[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
    // Checked after each piece, so unpacking stops within one buffer of the limit however much
    // more the stream would yield. Setting an error code ends the loop and makes the function
    // return false.
    if (out.size() > limit) result = Z_MEM_ERROR;
    if (result == Z_BUF_ERROR && z.avail_in == 0) break;  // truncated
  }
  inflateEnd(&z);
  return result == Z_STREAM_END;
}

bool Base64(const std::string& text, std::string& out) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.clear();
  unsigned bits = 0;
  int count = 0;
  bool padding = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const auto at = kAlphabet.find(c);
    // After the first '=' just more '=' and white space may follow; a letter there, or a character
    // outside the alphabet, fails the decoding.
    if (at == std::string::npos || padding) return false;
    // A letter adds 6 bits, and a byte leaves when 8 are waiting. In "TWFu", T is 19 and W is 22:
    // the bits are 19 * 64 + 22 = 1238 with 12 waiting, so 1238 >> 4 = 77 comes out, the letter M,
    // and 4 bits wait for the next. Old bits fall off the top of `bits`, which unsigned arithmetic
    // allows.
    bits = (bits << 6) | static_cast<unsigned>(at);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xffu));
    }
  }
  // Waiting bits that make no whole byte are dropped.
  return true;
}

// The size of a PNG picture from its header; false for other files.
bool PngSize(const fs::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  // The 24 bytes are the 8-byte signature, the length and name of the first chunk (4 bytes each),
  // then the width at 16 and the height at 20. PNG requires IHDR to come first, so there is no
  // need to search for it.
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  // PNG stores the high byte first: 0, 0, 1, 64 is 256 + 64 = 320.
  auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

// ---- XML in the shape of Tiled's JSON -----------------------------------------------------
// A .tmx/.tsx/.tx file becomes the JSON document Tiled would have written for it, so one
// reader serves both formats.

const std::set<std::string, std::less<>> kTextAttributes = {
    "name", "type", "class", "source", "template", "encoding", "compression", "orientation", "renderorder",
    "version", "tiledversion", "backgroundcolor", "trans", "tintcolor", "draworder", "color", "value",
    "objectalignment", "staggeraxis", "staggerindex", "propertytype", "points", "fillmode", "tilerendersize"};

// Number-like attributes become numbers because the reader below tests JSON types. Those in
// kTextAttributes stay text whatever they look like: a layer named "12" would otherwise become a
// number, and TextOf would return an empty name for it.
json AttributeValue(const pugi::xml_attribute& a) {
  const std::string value = a.value();
  if (kTextAttributes.count(a.name())) return value;
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  // The whole value must be a number: "16" qualifies, while "16px" and an empty value stay text,
  // and so do infinity and NaN, which strtod accepts.
  if (value.empty() || *end != '\0' || !std::isfinite(number)) return value;
  // Whole values become integers, as TileSetEntry demands an integer "firstgid". Below 9e15 a
  // double holds whole numbers exactly, so the cast loses nothing.
  if (number == std::floor(number) && std::fabs(number) < 9e15) return static_cast<std::int64_t>(number);
  return number;
}

json Attributes(const pugi::xml_node& n) {
  json j = json::object();
  for (const auto& a : n.attributes()) j[a.name()] = AttributeValue(a);
  return j;
}

json XmlProperties(const pugi::xml_node& n) {
  json list = json::array();
  for (const auto& p : n.child("properties").children("property")) {
    json prop{{"name", p.attribute("name").value()}, {"type", p.attribute("type") ? p.attribute("type").value() : "string"}};
    const std::string type = prop["type"];
    // A string of several lines stands as the element's text instead of in a `value` attribute.
    const std::string text = p.attribute("value") ? p.attribute("value").value() : p.text().get();
    // Bool, int and float get their JSON types; the rest, object references included, stay text.
    // PropertyText later makes the same text of the number 12 and of "12", so the formats agree.
    if (type == "bool") prop["value"] = text == "true";
    else if (type == "int") prop["value"] = std::strtoll(text.c_str(), nullptr, 10);
    else if (type == "float") prop["value"] = std::strtod(text.c_str(), nullptr);
    else prop["value"] = text;
    list.push_back(std::move(prop));
  }
  return list;
}

void AddProperties(const pugi::xml_node& n, json& j) {
  if (n.child("properties")) j["properties"] = XmlProperties(n);
}

void XmlImage(const pugi::xml_node& image, json& j) {
  if (!image) return;
  j["image"] = image.attribute("source").value();
  if (image.attribute("width")) j["imagewidth"] = image.attribute("width").as_int();
  if (image.attribute("height")) j["imageheight"] = image.attribute("height").as_int();
  // Brings the colour into the form TransparentColour reads: "ff00ff" becomes "#ff00ff".
  if (image.attribute("trans")) j["transparentcolor"] = std::string("#") + image.attribute("trans").value();
  if (image.child("data")) Refuse("an image embedded in the file is not supported; keep it as a file");
}

// Splits at white space, then at the comma: "0,0 16,-8" gives the points (0, 0) and (16, -8).
json XmlPoints(const std::string& text) {
  json points = json::array();
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) {
    const auto comma = pair.find(',');
    if (comma == std::string::npos) Refuse("a polygon point " + Quoted(pair) + " is not x,y");
    points.push_back({{"x", std::strtod(pair.substr(0, comma).c_str(), nullptr)},
                      {"y", std::strtod(pair.substr(comma + 1).c_str(), nullptr)}});
  }
  return points;
}

json XmlObject(const pugi::xml_node& o) {
  json j = Attributes(o);
  // AttributeValue made a signed number of it, but the reader accepts a tile id just when the JSON
  // value is unsigned. Without this line the objects of an XML map would lose their tiles.
  if (j.contains("gid")) j["gid"] = static_cast<std::uint32_t>(o.attribute("gid").as_ullong());
  // XML marks these kinds by a child element, JSON by a key, and ReadShape looks for the key.
  if (o.child("ellipse")) j["ellipse"] = true;
  if (o.child("point")) j["point"] = true;
  if (auto p = o.child("polygon")) j["polygon"] = XmlPoints(p.attribute("points").value());
  if (auto p = o.child("polyline")) j["polyline"] = XmlPoints(p.attribute("points").value());
  if (o.child("text")) j["text"] = json::object();
  AddProperties(o, j);
  return j;
}

json XmlObjectGroup(const pugi::xml_node& n) {
  json j = Attributes(n);
  j["type"] = "objectgroup";
  j["objects"] = json::array();
  for (const auto& o : n.children("object")) j["objects"].push_back(XmlObject(o));
  AddProperties(n, j);
  return j;
}

// Layer data as Tiled's JSON keeps it: an array of ids (CSV, XML tiles) or the base64 text.
void XmlData(const pugi::xml_node& data, json& j) {
  const std::string encoding = data.attribute("encoding").value();
  auto ids = [&](const pugi::xml_node& n) -> json {
    if (encoding == "base64") return std::string(n.text().get());
    json list = json::array();
    if (encoding == "csv") {
      std::string text = n.text().get();
      // With commas turned into spaces, "1,2,3" reads as three numbers. Reading stops at the end
      // of the text or at something that is no number, and eof tells the two apart.
      std::replace(text.begin(), text.end(), ',', ' ');
      std::istringstream in(text);
      unsigned long long gid = 0;
      while (in >> gid) list.push_back(static_cast<std::uint32_t>(gid));
      if (!in.eof()) Refuse("layer data in CSV holds something other than tile ids");
    } else {
      for (const auto& t : n.children("tile")) list.push_back(static_cast<std::uint32_t>(t.attribute("gid").as_ullong()));
    }
    return list;
  };
  // CSV is left unnamed because its ids have become an array; an unknown encoding is passed on so
  // that TileData can refuse it by name.
  if (encoding == "base64") j["encoding"] = "base64";
  else if (!encoding.empty() && encoding != "csv") j["encoding"] = encoding;
  if (data.attribute("compression")) j["compression"] = data.attribute("compression").value();
  // An infinite map keeps its layers in chunks, whose x, y, width and height Attributes carries
  // over.
  if (data.child("chunk")) {
    j["chunks"] = json::array();
    for (const auto& c : data.children("chunk")) {
      json chunk = Attributes(c);
      chunk["data"] = ids(c);
      j["chunks"].push_back(std::move(chunk));
    }
  } else {
    j["data"] = ids(data);
  }
}

// XmlLayer and XmlLayers call each other for nested groups, so one has to be declared ahead.
json XmlLayers(const pugi::xml_node& parent, int depth);

json XmlLayer(const pugi::xml_node& n, int depth) {
  const std::string kind = n.name();
  json j;
  if (kind == "layer") {
    j = Attributes(n);
    j["type"] = "tilelayer";
    if (auto data = n.child("data")) XmlData(data, j);
  } else if (kind == "objectgroup") {
    j = XmlObjectGroup(n);
  } else if (kind == "imagelayer") {
    j = Attributes(n);
    j["type"] = "imagelayer";
    XmlImage(n.child("image"), j);
  } else if (kind == "group") {
    j = Attributes(n);
    j["type"] = "group";
    // Agrees with the test in Reader::Layers: with a limit of 2, a group at depth 0 or 1 is read
    // and one at depth 2 is refused.
    if (depth >= kMaxGroupDepth) Refuse("groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    j["layers"] = XmlLayers(n, depth + 1);
  }
  // An element of another kind leaves `j` null and XmlLayers skips it. That is how a map's tile
  // sets and properties, which stand beside the layers, are passed over.
  if (!j.is_null()) AddProperties(n, j);
  return j;
}

json XmlLayers(const pugi::xml_node& parent, int depth) {
  json layers = json::array();
  for (const auto& n : parent.children()) {
    json l = XmlLayer(n, depth);
    if (!l.is_null()) layers.push_back(std::move(l));
  }
  return layers;
}

// Serves a tile set file as well as the entry in a map. For an external tile set the entry gives
// `firstgid` and `source`, and TileSetEntry reads the rest from the named file.
json XmlTileSet(const pugi::xml_node& n) {
  json j = Attributes(n);
  if (auto off = n.child("tileoffset")) j["tileoffset"] = {{"x", off.attribute("x").as_int()}, {"y", off.attribute("y").as_int()}};
  XmlImage(n.child("image"), j);
  json tiles = json::array();
  for (const auto& t : n.children("tile")) {
    json tile = Attributes(t);
    XmlImage(t.child("image"), tile);
    if (auto group = t.child("objectgroup")) tile["objectgroup"] = XmlObjectGroup(group);
    if (auto anim = t.child("animation")) {
      tile["animation"] = json::array();
      for (const auto& f : anim.children("frame"))
        tile["animation"].push_back({{"tileid", f.attribute("tileid").as_int()}, {"duration", f.attribute("duration").as_int()}});
    }
    AddProperties(t, tile);
    tiles.push_back(std::move(tile));
  }
  if (!tiles.empty()) j["tiles"] = std::move(tiles);
  AddProperties(n, j);
  return j;
}

json XmlMap(const pugi::xml_node& n) {
  json j = Attributes(n);
  j["type"] = "map";
  if (j.contains("infinite")) j["infinite"] = n.attribute("infinite").as_int() != 0;
  j["tilesets"] = json::array();
  for (const auto& t : n.children("tileset")) j["tilesets"].push_back(XmlTileSet(t));
  j["layers"] = XmlLayers(n, 0);
  AddProperties(n, j);
  return j;
}

// The tile set of a template is a reference, not a definition; TemplateGid uses its `firstgid` and
// `source` to translate the object's tile id.
json XmlTemplate(const pugi::xml_node& n) {
  json j{{"type", "template"}};
  if (auto t = n.child("tileset")) j["tileset"] = Attributes(t);
  if (auto o = n.child("object")) j["object"] = XmlObject(o);
  return j;
}

// Reads a map, tile set or template file of either format into Tiled's JSON shape.
json ReadDocument(const fs::path& path, const std::string& shown, MapBudget& budget) {
  std::string text;
  std::string problem;
  if (!ReadMapFile(path.string(), text, &problem)) Refuse(problem);
  budget.TakeFile(text.size());
  std::string ext = path.extension().string();
  // "level.tmx.gz" has the stem "level.tmx", whose extension tells the format; ReadMapFile has
  // unpacked the text by now.
  if (ext == ".gz") ext = path.stem().extension().string();
  // An unknown extension is decided by which of '<' and '{' comes first. An absent character
  // counts as endlessly far away, so text with neither is tried as JSON.
  const bool xml = ext == ".tmx" || ext == ".tsx" || ext == ".tx" ||
                   (ext != ".tmj" && ext != ".tsj" && ext != ".tj" && ext != ".json" && text.find('<') < text.find('{'));
  if (!xml) {
    if (std::string deep = level::NestingProblem(text); !deep.empty()) Refuse(deep);
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // refuses along with lists and bare values.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Refuse(shown + " is not a JSON object");
    return doc;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) Refuse(shown + " is not well-formed XML: " + parsed.description() + " at byte " +
                      std::to_string(parsed.offset));
  if (auto map = doc.child("map")) return XmlMap(map);
  if (auto tileset = doc.child("tileset")) return XmlTileSet(tileset);
  if (auto tmpl = doc.child("template")) return XmlTemplate(tmpl);
  Refuse(shown + " holds no <map>, <tileset> or <template>");
}

// ---- the reader of Tiled's JSON shape ----------------------------------------------------

// A whole number; numbers beyond an int's range count as its end, never wrap.
int IntOf(const json& j, const char* key, int fallback) {
  // A missing key or a value that is no number gives the fallback, and so does a `j` that is no
  // object, for which find returns end. Fractions are cut: 7.9 becomes 7.
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return fallback;
  return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));  // so std::abs of it is an int too
}

// A number within ±limit (map pixels unless told); refused past it.
float FloatOf(const json& j, const char* key, float fallback, double limit = level::kMaxMapCoordinate) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  return NumberWithin(it->get<double>(), key, -limit, limit);
}

std::string TextOf(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolOf(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // XML attributes such as visible="0" arrive as numbers, while JSON has true and false.
  if (it->is_number()) return it->get<double>() != 0;
  return fallback;
}

std::string PropertyText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // A number, list or object is written as JSON text, so 12 becomes "12".
  return value.dump();
}

// Custom properties as text; "file" properties are relative to the file that holds them and
// come back relative to `dataDir`.
std::map<std::string, std::string> ReadProperties(const json& owner, const fs::path& dir, const fs::path& dataDir) {
  std::map<std::string, std::string> props;
  auto it = owner.find("properties");
  if (it == owner.end() || !it->is_array()) return props;
  for (const json& p : *it) {
    // Entries without a text name or without a value are skipped; of two with the same name, the
    // later counts.
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) continue;
    std::string text = PropertyText(p["value"]);
    // In a map in "data/maps" with the data folder "data", "../prefabs/coin.json" becomes
    // "prefabs/coin.json".
    if (TextOf(p, "type") == "file" && !text.empty())
      text = (dir / text).lexically_normal().lexically_relative(dataDir).generic_string();
    props[p["name"].get<std::string>()] = text;
  }
  return props;
}

// The names of the properties of type "object" (Tiled's reference to another map object).
std::set<std::string> ObjectPropertyNames(const json& owner) {
  // ReadProperties keeps text without its type, so a reference to object 12 looks like the number
  // 12; these names tell the two apart.
  std::set<std::string> names;
  auto it = owner.find("properties");
  if (it == owner.end() || !it->is_array()) return names;
  for (const json& p : *it)
    if (p.is_object() && TextOf(p, "type") == "object" && p.contains("name") && p["name"].is_string())
      names.insert(p["name"].get<std::string>());
  return names;
}

// The transparent colour "#rrggbb" as "rrggbb"; "" when there is none.
std::string TransparentColour(const json& j) {
  std::string c = TextOf(j, "transparentcolor");
  if (!c.empty() && c.front() == '#') c.erase(0, 1);
  // The leading pair is the alpha and is dropped: "ff102030" becomes "102030".
  if (c.size() == 8) c.erase(0, 2);  // #aarrggbb
  if (!c.empty() && (c.size() != 6 || c.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos))
    Refuse("transparent colour " + Quoted(TextOf(j, "transparentcolor")) + " is not #rrggbb");
  return c;
}

// A layer's tint colour, "#rrggbb" or "#aarrggbb"; white for none.
Color TintOf(const json& l) {
  std::string c = TextOf(l, "tintcolor");
  if (c.empty()) return {1, 1, 1, 1};
  if (c.front() == '#') c.erase(0, 1);
  // The digits are checked before std::stoul, which would stop quietly at a wrong character or
  // throw.
  if ((c.size() != 6 && c.size() != 8) || c.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    Refuse("tint colour " + Quoted(TextOf(l, "tintcolor")) + " is not #rrggbb or #aarrggbb");
  const unsigned long v = std::stoul(c, nullptr, 16);
  // "#80ff0000" gives red 0xff = 1, green and blue 0, and alpha 0x80 = 128 / 255, about 0.5. Six
  // digits have no alpha byte, so 1 is used for them.
  auto channel = [&](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.0f; };
  return {channel(16), channel(8), channel(0), c.size() == 8 ? channel(24) : 1.0f};
}

MapShape ReadShape(const json& o) {
  MapShape s;
  s.x = FloatOf(o, "x", 0);
  s.y = FloatOf(o, "y", 0);
  s.width = FloatOf(o, "width", 0);
  s.height = FloatOf(o, "height", 0);
  s.rotation = FloatOf(o, "rotation", 0, level::kMaxCoordinate);
  // `o` is const, so o[key] needs the key to exist; the branches below test contains before they
  // call this.
  auto points = [&](const char* key) {
    CheckCount(o[key].size(), level::kMaxShapeCorners, std::string(key) + " corners");
    for (const json& p : o[key])
      if (p.is_object()) s.points.push_back({FloatOf(p, "x", 0), FloatOf(p, "y", 0)});
  };
  // The first mark found decides the kind; without one the shape keeps the kind MapShape starts
  // with.
  if (BoolOf(o, "ellipse", false)) s.kind = MapShape::Kind::Ellipse;
  else if (BoolOf(o, "point", false)) s.kind = MapShape::Kind::Point;
  else if (o.contains("polygon") && o["polygon"].is_array()) s.kind = MapShape::Kind::Polygon, points("polygon");
  else if (o.contains("polyline") && o["polyline"].is_array()) s.kind = MapShape::Kind::Polyline, points("polyline");
  return s;
}

struct Reader {
  // `mapDir` resolves names written in the map itself; `dataDir` is the folder that named files
  // must lie in and that stored names are relative to. Load fills this struct in field order.
  fs::path mapDir, dataDir;
  // Written while reading, and read back too: the tile size, the tile sets and the number of
  // layers stored so far steer later steps.
  TileMapData& out;
  // A template used by several objects is parsed once and counted once by the budget.
  std::map<std::string, json> templates;  // by file
  MapBudget budget{};

  // A tile layer's grid, in map pixels, stays within the coordinates a map may use.
  void CheckLayerReach(const TileLayer& layer) const {
    // Computed in double so that neither the sum nor the product can overflow an int. It is an
    // outer bound: x = -10 and width 30 with tiles of 16 pixels give (10 + 30) * 16 = 640.
    const double right = (std::abs(static_cast<double>(layer.x)) + layer.width) * out.tileWidth;
    const double down = (std::abs(static_cast<double>(layer.y)) + layer.height) * out.tileHeight;
    if (std::max(right, down) > level::kMaxMapCoordinate)
      Refuse("its tiles reach " + ShownNumber(std::max(right, down)) + " pixels from the map's corner, past the " +
             ShownNumber(level::kMaxMapCoordinate) + " a map may use");
  }

  // A file a map names, which must lie in the data folder: level data reads nothing else.
  fs::path Inside(const fs::path& dir, const std::string& file, const std::string& what) {
    // Works on the path text, so the file need not exist. With the data folder "data",
    // "../../a.png" named from "data/maps" becomes "a.png", which seen from "data" is "../a.png"
    // and is refused. An absolute name is refused even when it points into the folder.
    const fs::path path = (dir / file).lexically_normal();
    const fs::path relative = path.lexically_relative(dataDir);
    if (fs::path(file).is_absolute() || relative.empty() || *relative.begin() == "..")
      Refuse(what + " " + Quoted(file) + " lies outside the data folder");
    return path;
  }

  // An image the map draws; a missing one refuses the map rather than leaving holes.
  std::string Image(const fs::path& dir, const std::string& file) {
    const fs::path path = Inside(dir, file, "the image");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
      Refuse("the image " + Quoted(file) + " is missing (" + path.lexically_relative(dataDir).generic_string() + ")");
    // Gives the path with its folder, since ImageSize opens it; a tile set's `file`, by contrast,
    // is relative to the data folder.
    return path.string();
  }

  // An image's size as the file says, else as the picture is (Tiled may leave it out).
  void ImageSize(const json& j, const std::string& image, int& w, int& h) {
    w = IntOf(j, "imagewidth", 0);
    h = IntOf(j, "imageheight", 0);
    // If one side is missing, both come from the picture, so they belong together. PngSize reads
    // PNG alone, so for another format the map file has to state the size.
    if (w <= 0 || h <= 0) {
      if (!PngSize(image, w, h)) Refuse("the size of " + Quoted(fs::path(image).filename().string()) + " is not known: save it as PNG");
    }
    if (w > kMaxPixels || h > kMaxPixels)
      Refuse("the picture " + Quoted(fs::path(image).filename().string()) + " of " + std::to_string(w) + " x " +
             std::to_string(h) + " pixels is larger than the " + std::to_string(kMaxPixels) + " a side may have");
  }

  // Fills a tile set from its own file or from the entry in the map; `dir` is the folder of
  // whichever it was, as image names count from there. `set.file` must be set before, because
  // messages use it for a tile set without a name.
  void TileSetFields(const json& ts, const fs::path& dir, TileSet& set) {
    set.name = TextOf(ts, "name");
    const std::string where = "tile set " + Quoted(set.name.empty() ? set.file : set.name);
    if (ts.contains("image") && ts["image"].is_string()) {
      try {
        set.image = Image(dir, ts["image"]);
        ImageSize(ts, set.image, set.imageWidth, set.imageHeight);
      } catch (const MapError& e) {
        Refuse(where + ": " + e.message);
      }
    }
    // The map's tile size is the fallback, so Map has to read it ahead of the tile sets.
    set.tileWidth = IntOf(ts, "tilewidth", out.tileWidth);
    set.tileHeight = IntOf(ts, "tileheight", out.tileHeight);
    set.margin = IntOf(ts, "margin", 0);
    set.spacing = IntOf(ts, "spacing", 0);
    set.tileCount = IntOf(ts, "tilecount", 0);
    try {
      set.transparent = TransparentColour(ts);
    } catch (const MapError& e) {
      Refuse(where + ": " + e.message);
    }
    if (ts.contains("tileoffset") && ts["tileoffset"].is_object()) {
      set.offsetX = IntOf(ts["tileoffset"], "x", 0);
      set.offsetY = IntOf(ts["tileoffset"], "y", 0);
    }
    // These tests must come before the division below: a positive tile width and a spacing of at
    // least 0 keep `stride` above 0. Offsets may be negative and are tested by their absolute
    // value.
    if (set.tileWidth <= 0 || set.tileHeight <= 0) Refuse(where + ": the tile size is empty");
    for (int v : {set.tileWidth, set.tileHeight, set.margin, set.spacing, std::abs(set.offsetX), std::abs(set.offsetY)})
      if (!InRange(v, 0, kMaxPixels)) Refuse(where + ": a tile size, margin, spacing or offset of " + std::to_string(v) + " pixels is out of range");
    const int stride = set.tileWidth + set.spacing;
    // n columns have n tiles but n - 1 gaps, so one spacing is added before dividing. A picture 72
    // wide with margin 1, spacing 2 and tiles of 16 gives (72 - 2 + 2) / 18 = 4; without the
    // addition it would be 3.
    const int fitting = set.imageWidth > 0 ? (set.imageWidth - 2 * set.margin + set.spacing) / stride : 0;
    set.columns = IntOf(ts, "columns", fitting);
    if (set.columns > kMaxPixels) Refuse(where + ": " + std::to_string(set.columns) + " columns, more than a picture holds");
    // A picture too narrow for a whole tile has a `fitting` of 0 and still gets one column, as
    // SourceRect finds no tile without columns.
    if (!set.image.empty() && set.columns <= 0)
      set.columns = std::max(1, fitting);  // older files leave the columns out
    if (ts.contains("tiles") && ts["tiles"].is_array()) {
      for (const json& t : ts["tiles"]) {
        if (!t.is_object() || !t.contains("id")) continue;
        TileDef def;
        const int id = IntOf(t, "id", 0);
        if (t.contains("image") && t["image"].is_string()) {
          try {
            def.image = Image(dir, t["image"]);
            ImageSize(t, def.image, def.imageWidth, def.imageHeight);
          } catch (const MapError& e) {
            Refuse(where + ": tile " + std::to_string(id) + ": " + e.message);
          }
        }
        if (t.contains("objectgroup") && t["objectgroup"].is_object() && t["objectgroup"].contains("objects")) {
          try {
            // The list is counted before its shapes are read; after that each shape also goes
            // against the budget of the whole map.
            CheckCount(t["objectgroup"]["objects"].size(), level::kMaxShapesPerTile, "collision shapes");
            for (const json& o : t["objectgroup"]["objects"])
              if (o.is_object()) budget.TakeTileShape(def.shapes.emplace_back(ReadShape(o)));
          } catch (const MapError& e) {
            Refuse(where + ": tile " + std::to_string(id) + ": " + e.message);
          }
        }
        if (t.contains("animation") && t["animation"].is_array()) {
          if (t["animation"].size() > level::kMaxTileFrames)
            Refuse(where + ": tile " + std::to_string(id) + ": " + std::to_string(t["animation"].size()) +
                   " animation frames, more than the " + std::to_string(level::kMaxTileFrames) + " allowed");
          // Milliseconds become seconds: 250 is 0.25. A duration of 0 or less is raised to 1 ms,
          // which keeps the animation's length above 0 for FrameAt. A frame that names no tile
          // shows the tile itself.
          for (const json& f : t["animation"])
            def.frames.push_back({IntOf(f, "tileid", id), std::max(1, IntOf(f, "duration", 100)) / 1000.0f});
        }
        // A tile with nothing of its own is not kept, so TileSet::Tile returns null for it. Of two
        // kept entries with one id, the later replaces the earlier.
        if (!def.image.empty() || !def.shapes.empty() || !def.frames.empty()) set.tiles[id] = std::move(def);
      }
    }
    if (set.image.empty() && set.tiles.empty())
      Refuse(where + ": neither an image nor tiles with images");
  }

  void TileSetEntry(const json& entry) {
    TileSet set;
    // The upper bound keeps a first id clear of the flag bits above kTileIdMask.
    if (!entry.is_object() || !entry.contains("firstgid") || !entry["firstgid"].is_number_integer() ||
        entry["firstgid"].get<std::int64_t>() < 1 || entry["firstgid"].get<std::int64_t>() > kTileIdMask)
      Refuse("a tile set needs a \"firstgid\" from 1");
    set.firstGid = static_cast<std::uint32_t>(entry["firstgid"].get<std::int64_t>());
    set.file = out.file;
    if (entry.contains("source") && entry["source"].is_string()) {
      const fs::path source = Inside(mapDir, entry["source"].get<std::string>(), "the tile set");
      // Written in the same normalized form that TemplateGid builds, because the two are compared
      // as text.
      set.file = source.lexically_normal().lexically_relative(dataDir).generic_string();
      json external;
      try {
        external = ReadDocument(source, set.file, budget);
      } catch (const MapError& e) {
        Refuse("tile set " + Quoted(entry["source"].get<std::string>()) + ": " + e.message);
      }
      // Names inside an external tile set count from its own folder, not the map's. `firstGid`
      // stays the one from the map's entry.
      TileSetFields(external, source.parent_path(), set);
    } else {
      TileSetFields(entry, mapDir, set);
    }
    out.tileSets.push_back(std::move(set));
  }

  // The layer's own grid, from its data or its chunks.
  void TileData(const json& l, TileLayer& layer) {
    const std::string encoding = TextOf(l, "encoding");
    const std::string compression = TextOf(l, "compression");
    if (!encoding.empty() && encoding != "csv" && encoding != "base64")
      Refuse("encoding " + Quoted(encoding) + " is not supported");
    // Reads one rectangle of ids, for a whole layer or for a chunk. The order matters: the size is
    // bounded before it is multiplied, and the budget is asked before memory is taken or data
    // unpacked.
    auto decode = [&](const json& data, int w, int h, std::vector<std::uint32_t>& ids) {
      if (w < 0 || h < 0 || w > kMaxGrid || h > kMaxGrid)
        Refuse("a size of " + std::to_string(w) + " x " + std::to_string(h) + " tiles is out of range");
      const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
      budget.TakeTiles(count, data.is_string() && !compression.empty());
      if (data.is_string()) {
        std::string error;
        if (encoding != "base64") Refuse("tile data is text but the layer names no base64 encoding");
        if (!DecodeTileData(data.get<std::string>(), compression, count, ids, error)) Refuse(error);
        return;
      }
      // Missing data arrives here as null and is refused too, since it is no list.
      if (!data.is_array() || data.size() != count)
        Refuse("needs " + std::to_string(w) + " x " + std::to_string(h) + " tile ids in its data");
      ids.reserve(count);
      for (const json& gid : data) {
        // The top bits of an id hold flip flags, so large values are normal; negative and
        // fractional ones are refused.
        if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > 0xffffffffu) Refuse("holds a tile id that is not one");
        ids.push_back(gid.get<std::uint32_t>());
      }
    };
    if (!l.contains("chunks")) {
      layer.x = IntOf(l, "x", 0);
      layer.y = IntOf(l, "y", 0);
      if (!InRange(layer.x, -kMaxGrid, kMaxGrid) || !InRange(layer.y, -kMaxGrid, kMaxGrid)) Refuse("the layer lies too far out");
      layer.width = IntOf(l, "width", 0);
      layer.height = IntOf(l, "height", 0);
      decode(l.contains("data") ? l["data"] : json(), layer.width, layer.height, layer.gids);
      return;
    }
    if (!l["chunks"].is_array()) Refuse("\"chunks\" is not a list");
    struct Chunk { int x, y, w, h; std::vector<std::uint32_t> ids; };
    std::vector<Chunk> chunks;
    // The box around the chunks starts inside out, so the first chunk sets its four sides; x1 and
    // y1 lie one past the last tile.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const json& c : l["chunks"]) {
      Chunk chunk{IntOf(c, "x", 0), IntOf(c, "y", 0), IntOf(c, "width", 0), IntOf(c, "height", 0), {}};
      if (!InRange(chunk.x, -kMaxGrid, kMaxGrid) || !InRange(chunk.y, -kMaxGrid, kMaxGrid))
        Refuse("a chunk at " + std::to_string(chunk.x) + ", " + std::to_string(chunk.y) + " lies too far out");
      decode(c.contains("data") ? c["data"] : json(), chunk.w, chunk.h, chunk.ids);
      x0 = std::min(x0, chunk.x), y0 = std::min(y0, chunk.y);
      x1 = std::max(x1, chunk.x + chunk.w), y1 = std::max(y1, chunk.y + chunk.h);
      chunks.push_back(std::move(chunk));
    }
    if (chunks.empty()) return;
    // The box is limited as well as the chunks, because two small chunks far apart would need a
    // huge grid between them.
    if (static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0) > level::kMaxLayerTiles)
      Refuse("its chunks span more than the " + std::to_string(level::kMaxLayerTiles) + " tiles a layer may hold");
    layer.x = x0, layer.y = y0, layer.width = x1 - x0, layer.height = y1 - y0;
    // Cells that no chunk covers stay 0, which means no tile. With 16 x 16 chunks at (-16, 0) and
    // (0, 16) the grid starts at (-16, 0) and is 32 x 32; the second chunk's first tile lands at
    // 16 * 32 + 16 = 528. Where chunks overlap, the later one wins.
    layer.gids.assign(static_cast<std::size_t>(layer.width) * layer.height, 0);
    for (const Chunk& c : chunks)
      for (int r = 0; r < c.h; ++r)
        for (int col = 0; col < c.w; ++col)
          layer.gids[static_cast<std::size_t>(c.y + r - y0) * layer.width + (c.x + col - x0)] =
              c.ids[static_cast<std::size_t>(r) * c.w + col];
  }

  // An object with a template takes the template's object as its defaults.
  json WithTemplate(const json& o, const fs::path& dir) {
    const std::string file = TextOf(o, "template");
    if (file.empty()) return o;
    const fs::path path = Inside(dir, file, "the object template");
    auto it = templates.find(path.string());
    if (it == templates.end()) {
      json t;
      try {
        t = ReadDocument(path, path.lexically_relative(dataDir).generic_string(), budget);
      } catch (const MapError& e) {
        Refuse("object template " + Quoted(file) + ": " + e.message);
      }
      // Stored once reading has succeeded. A std::map does not move its entries, so `tmpl` below
      // refers to the cached document itself.
      it = templates.emplace(path.string(), std::move(t)).first;
    }
    const json& tmpl = it->second;
    if (!tmpl.contains("object") || !tmpl["object"].is_object()) Refuse("object template " + Quoted(file) + " holds no object");
    json merged = tmpl["object"];
    // The template's id is translated before the object's keys are laid over it: a `gid` of the
    // object itself already counts in the map's ids and must not be shifted.
    if (merged.contains("gid") && tmpl.contains("tileset")) merged["gid"] = TemplateGid(tmpl, path.parent_path(), merged["gid"]);
    for (const auto& [key, value] : o.items()) {
      if (key == "properties" && merged.contains("properties")) {
        // The object's own properties win over the template's of the same name.
        if (!value.is_array() || !merged["properties"].is_array())
          Refuse("object template " + Quoted(file) + ": \"properties\" must be a list of {\"name\", \"type\", \"value\"}");
        for (const json* list : {&value, static_cast<const json*>(&merged["properties"])})
          for (const json& p : *list)
            if (!p.is_object())
              Refuse("object template " + Quoted(file) + ": a property must be {\"name\", \"type\", \"value\"}, got " +
                     p.dump().substr(0, 40));
        // Starts from the object's list and adds the template's entries whose names it lacks. With
        // speed 2 and hp 3 in the template and speed 5 on the object, the result is speed 5 and hp
        // 3.
        json props = value;
        std::set<std::string> own;
        for (const json& p : value) own.insert(p.is_object() ? TextOf(p, "name") : std::string());
        for (const json& p : merged["properties"])
          if (!own.count(p.is_object() ? TextOf(p, "name") : std::string())) props.push_back(p);
        merged["properties"] = std::move(props);
      } else {
        merged[key] = value;
      }
    }
    return merged;
  }

  // A template counts its tile from its own tile set; the map holds that tile set too.
  std::uint32_t TemplateGid(const json& tmpl, const fs::path& dir, const json& gid) {
    const std::uint32_t raw = gid.is_number_unsigned() ? gid.get<std::uint32_t>() : 0;
    const std::string source = (dir / TextOf(tmpl["tileset"], "source")).lexically_normal().lexically_relative(dataDir).generic_string();
    const std::uint32_t first = static_cast<std::uint32_t>(IntOf(tmpl["tileset"], "firstgid", 1));
    // The flag bits are kept and just the id moves: if the file's first id is 1 in the template
    // and 101 in the map, id 5 becomes 5 - 1 + 101 = 105. The tile sets must have been read by
    // now, which the order in Map ensures.
    for (const TileSet& set : out.tileSets)
      if (set.file == source) return (raw & ~kTileIdMask) | ((raw & kTileIdMask) - first + set.firstGid);
    Refuse("an object template draws a tile of " + Quoted(source) + ", which the map does not hold");
  }

  void Objects(const json& l, TileLayer& layer, std::size_t layerIndex) {
    // A layer's objects form one unbroken run in out.objects, given by start and count. This holds
    // because one layer is read to its end before the next begins.
    layer.firstObject = out.objects.size();
    if (!l.contains("objects") || !l["objects"].is_array()) return;
    for (const json& raw : l["objects"]) {
      if (!raw.is_object()) continue;
      try {
        Object(raw, layerIndex);
      } catch (const MapError& e) {
        Refuse("object " + std::to_string(IntOf(raw, "id", 0)) + ": " + e.message);
      }
      // Counts the objects of the map so far, not those of this layer.
      CheckCount(out.objects.size(), level::kMaxMapObjects, "objects in the map");
    }
    layer.objectCount = out.objects.size() - layer.firstObject;
  }

  void Object(const json& raw, std::size_t layerIndex) {
    {
      // From here on `o` holds the template's values too, so the lines below need not know about
      // templates.
      const json o = WithTemplate(raw, mapDir);
      MapObject m;
      m.id = IntOf(o, "id", 0);
      m.name = TextOf(o, "name");
      // Tiled 1.9 renamed an object's "type" to "class".
      m.cls = TextOf(o, "class");
      if (m.cls.empty()) m.cls = TextOf(o, "type");
      m.x = FloatOf(o, "x", 0);
      m.y = FloatOf(o, "y", 0);
      m.width = FloatOf(o, "width", 0);
      m.height = FloatOf(o, "height", 0);
      m.rotation = FloatOf(o, "rotation", 0, level::kMaxCoordinate);
      m.visible = BoolOf(o, "visible", true);
      if (o.contains("gid") && o["gid"].is_number_unsigned()) m.gid = o["gid"].get<std::uint32_t>();
      m.shape = ReadShape(o);
      // ReadShape took x and y from the object, but m.x and m.y already hold that position; kept
      // here too, it would count twice when shape and object are added.
      m.shape.x = m.shape.y = 0;
      m.properties = ReadProperties(o, mapDir, dataDir);
      m.objectProperties = ObjectPropertyNames(o);
      m.layerIndex = layerIndex;
      PrefabOf(m);
      out.objects.push_back(std::move(m));
    }
  }

  // A property "prefab" names the prefab; else a class named after a prefab file places it.
  void PrefabOf(MapObject& m) {
    if (auto it = m.properties.find("prefab"); it != m.properties.end()) {
      // Tests the form of the path, not whether the file exists. The test for empty must come
      // before *prefab.begin(), which needs a first part.
      const fs::path prefab = fs::path(it->second).lexically_normal();
      if (prefab.is_absolute() || prefab.empty() || *prefab.begin() == ".." || prefab.extension() != ".json")
        Refuse("the prefab " + Quoted(it->second) +
               " is not a prefab file of the data folder (\"prefabs/NAME.json\")");
      m.prefab = prefab.generic_string();
      return;
    }
    // Such a class would change the path when put between "prefabs/" and ".json", so it names no
    // prefab. That is not an error.
    if (m.cls.empty() || m.cls.find_first_of("/\\.") != std::string::npos) return;
    std::error_code ec;
    const std::string candidate = "prefabs/" + m.cls + ".json";
    // A class without such a file is left alone here and not refused.
    if (fs::is_regular_file(dataDir / candidate, ec)) m.prefab = candidate;
  }

  // What a group hands to the layers inside it.
  struct Inherited {
    // The starting values change nothing: Map passes them to the outermost layers, where a product
    // with 1 or a sum with 0 leaves a layer as written.
    bool visible = true;
    float opacity = 1;
    Vec2 offset{}, parallax{1, 1};
    Color tint{1, 1, 1, 1};
    std::map<std::string, std::string> properties;
  };

  Inherited Inherit(const Inherited& from, const json& l) {
    Inherited here;
    here.visible = from.visible && BoolOf(l, "visible", true);
    // Opacity, parallax and tint multiply down the groups, so 0.5 within 0.5 gives 0.25, while
    // offsets add up.
    here.opacity = from.opacity * NumberWithin(FloatOf(l, "opacity", 1), "opacity", 0, 1);
    here.offset = from.offset + Vec2{FloatOf(l, "offsetx", 0), FloatOf(l, "offsety", 0)};
    // Single offsets were in range, but their sum over nested groups may not be, so the totals are
    // tested again; the same goes for the parallax products below.
    NumberWithin(here.offset.x, "offsetx", -level::kMaxMapCoordinate, level::kMaxMapCoordinate);
    NumberWithin(here.offset.y, "offsety", -level::kMaxMapCoordinate, level::kMaxMapCoordinate);
    here.parallax = {from.parallax.x * FloatOf(l, "parallaxx", 1, level::kMaxParallax),
                     from.parallax.y * FloatOf(l, "parallaxy", 1, level::kMaxParallax)};
    NumberWithin(here.parallax.x, "parallaxx", -level::kMaxParallax, level::kMaxParallax);
    NumberWithin(here.parallax.y, "parallaxy", -level::kMaxParallax, level::kMaxParallax);
    const Color tint = TintOf(l);
    here.tint = {from.tint.r * tint.r, from.tint.g * tint.g, from.tint.b * tint.b, from.tint.a * tint.a};
    here.properties = ReadProperties(l, mapDir, dataDir);
    // emplace does not replace an entry, so a layer's own property wins over its group's.
    for (const auto& [key, value] : from.properties) here.properties.emplace(key, value);
    return here;
  }

  void Layers(const json& layers, const Inherited& from, int depth) {
    // Walks the tree depth first and stores the layers in document order. Groups are not stored
    // themselves; what they do to their layers is carried in `here`.
    if (!layers.is_array()) return;
    if (depth > kMaxGroupDepth) Refuse("groups nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    for (const json& l : layers) {
      if (!l.is_object()) continue;
      const std::string type = TextOf(l, "type");
      const std::string name = TextOf(l, "name");
      Inherited here;
      try {
        budget.TakeLayer();
        here = Inherit(from, l);
      } catch (const MapError& e) {
        Refuse((type == "group" ? "group " : "layer ") + Quoted(name) + ": " + e.message);
      }
      if (type == "group") {
        try {
          Layers(l.contains("layers") ? l["layers"] : json::array(), here, depth + 1);
        } catch (const MapError& e) {
          // A message that already names a layer or group passes unchanged, so the innermost name
          // is kept. The one about groups nested too deep begins with "groups", which does not
          // match "group ", and so gets this group's name.
          if (e.message.rfind("layer ", 0) == 0 || e.message.rfind("group ", 0) == 0) throw;
          Refuse("group " + Quoted(name) + ": " + e.message);
        }
        continue;
      }
      TileLayer layer;
      layer.name = name;
      layer.visible = here.visible;
      layer.opacity = here.opacity;
      layer.offset = here.offset;
      layer.parallax = here.parallax;
      layer.tint = here.tint;
      layer.properties = here.properties;
      // Inherited properties count as well, so a group can make its layers solid. Text other than
      // "true" means not solid; without the property the default of TileLayer stays.
      if (auto it = layer.properties.find("solid"); it != layer.properties.end()) layer.solid = it->second == "true";
      if (auto it = layer.properties.find("tag"); it != layer.properties.end() && !it->second.empty()) layer.tag = it->second;
      if (auto it = layer.properties.find("layer"); it != layer.properties.end() && !it->second.empty()) layer.layer = it->second;
      try {
        if (type == "tilelayer") {
          layer.kind = MapLayerKind::Tiles;
          TileData(l, layer);
          CheckLayerReach(layer);
        } else if (type == "objectgroup") {
          layer.kind = MapLayerKind::Objects;
          // The layer is pushed after its objects are read, so the present size is the index it
          // will have, and its objects store that index.
          Objects(l, layer, out.layers.size());
        } else if (type == "imagelayer") {
          layer.kind = MapLayerKind::Image;
          ImageLayer(l, layer);
        } else {
          Refuse("the layer type " + Quoted(type) + " is not supported");
        }
      } catch (const MapError& e) {
        Refuse("layer " + Quoted(name) + ": " + e.message);
      }
      out.layers.push_back(std::move(layer));
    }
  }

  void ImageLayer(const json& l, TileLayer& layer) {
    layer.transparent = TransparentColour(l);
    layer.repeatX = BoolOf(l, "repeatx", false);
    layer.repeatY = BoolOf(l, "repeaty", false);
    // Tiled places an image layer by its offset; older files also by x and y.
    layer.offset = layer.offset + Vec2{FloatOf(l, "x", 0), FloatOf(l, "y", 0)};
    const std::string image = TextOf(l, "image");
    if (image.empty()) return;  // an empty image layer draws nothing
    layer.image = Image(mapDir, image);
    ImageSize(l, layer.image, layer.imageWidth, layer.imageHeight);
  }

  void Map(const json& doc) {
    const std::string orientation = doc.value("orientation", std::string("orthogonal"));
    if (orientation != "orthogonal")
      Refuse("the " + orientation + " orientation is not supported: a side-scroller's map is orthogonal");
    out.width = IntOf(doc, "width", 0);
    out.height = IntOf(doc, "height", 0);
    out.tileWidth = IntOf(doc, "tilewidth", 16);
    out.tileHeight = IntOf(doc, "tileheight", 16);
    out.infinite = BoolOf(doc, "infinite", false);
    out.parallaxOrigin = {FloatOf(doc, "parallaxoriginx", 0), FloatOf(doc, "parallaxoriginy", 0)};
    if (out.tileWidth <= 0 || out.tileHeight <= 0) Refuse("the map's tile size is empty");
    if (out.tileWidth > kMaxPixels || out.tileHeight > kMaxPixels) Refuse("the map's tile size is out of range");
    out.properties = ReadProperties(doc, mapDir, dataDir);
    if (doc.contains("tilesets") && doc["tilesets"].is_array()) {
      CheckCount(doc["tilesets"].size(), level::kMaxMapTileSets, "tile sets");
      for (const json& entry : doc["tilesets"]) TileSetEntry(entry);
    }
    // TileSetOf does a binary search and relies on this order.
    std::sort(out.tileSets.begin(), out.tileSets.end(),
              [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });
    // Follows the tile sets because a template's tile id is translated through them; CheckTiles
    // then needs both.
    if (doc.contains("layers")) Layers(doc["layers"], {}, 0);
    CheckTiles();
  }

  // Every tile drawn must come from a tile set that has it.
  void CheckTiles() {
    auto check = [&](std::uint32_t gid, const std::string& where) {
      if ((gid & kTileIdMask) == 0) return;
      const TileSet* set = out.TileSetOf(gid);
      if (!set) Refuse(where + ": tile id " + std::to_string(gid & kTileIdMask) + " belongs to no tile set");
    };
    for (const TileLayer& l : out.layers) {
      for (std::uint32_t gid : l.gids) check(gid, "layer " + Quoted(l.name));
      // Objects are reached through their layer's run, so that a message can name the layer.
      for (std::size_t i = 0; i < l.objectCount; ++i) check(out.objects[l.firstObject + i].gid, "layer " + Quoted(l.name));
    }
  }
};

}  // namespace

float TileDef::AnimationLength() const {
  float total = 0;
  for (const TileFrame& f : frames) total += f.duration;
  return total;
}

int TileDef::FrameAt(int self, double time) const {
  const float length = AnimationLength();
  if (frames.empty() || length <= 0) return self;
  // Time wraps around: with frames of 0.1 and 0.2 seconds, 0.75 becomes 0.75 - 2 * 0.3 = 0.15,
  // which is 0.05 past the first frame, so the second shows. A time before 0 counts as 0.
  double t = std::fmod(std::max(0.0, time), static_cast<double>(length));
  for (const TileFrame& f : frames) {
    if (t < f.duration) return f.tile;
    t -= f.duration;
  }
  // Rounding can leave `t` just past the last frame, as the length is summed in float while `t` is
  // a double.
  return frames.back().tile;
}

// The pointer leads into `tiles` and holds as long as that entry does. Null means the tile has no
// picture, shapes or frames of its own, not that the id is wrong.
const TileDef* TileSet::Tile(int id) const {
  auto it = tiles.find(id);
  return it == tiles.end() ? nullptr : &it->second;
}

bool TileSet::SourceRect(int id, int& sx, int& sy) const {
  // A tileCount of 0 means the count is unknown, and then the picture's size below sets the limit.
  // `sx` and `sy` are left untouched when this returns false.
  if (id < 0 || columns <= 0 || (tileCount > 0 && id >= tileCount)) return false;
  // With 4 columns, margin 1, spacing 2 and tiles of 16, id 6 is column 2 of row 1: x = 1 + 2 * 18
  // = 37 and y = 1 + 18 = 19. The 64-bit type keeps a large id from overflowing.
  const std::int64_t x = margin + std::int64_t{id % columns} * (tileWidth + spacing);
  const std::int64_t y = margin + std::int64_t{id / columns} * (tileHeight + spacing);
  // With margin 0, a picture narrower than a tile still yields its first column, because the width
  // is taken as at least one tile; the height has no such allowance.
  if (y + tileHeight > imageHeight || x + tileWidth > std::max(imageWidth, tileWidth)) return false;
  sx = static_cast<int>(x);
  sy = static_cast<int>(y);
  return true;
}

bool ReadMapFile(const std::string& path, std::string& text, std::string* error) {
  std::string problem;
  if (!level::ReadLevelFile(path, text, problem)) {
    if (error) *error = problem;
    return false;
  }
  // A gzip file is known by its first two bytes, not by its name, so a packed file without .gz is
  // read as well.
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1f && static_cast<unsigned char>(text[1]) == 0x8b) {
    std::string plain;
    if (!Gunzip(text, plain, level::kMaxFileBytes)) {
      if (error)
        *error = path + " is not a gzip file that unpacks to at most the " + std::to_string(level::kMaxFileBytes) +
                 " bytes a map file may have";
      return false;
    }
    text = std::move(plain);
  }
  return true;
}

// Turns the text of a layer or chunk into exactly `count` ids, or returns false with the reason in
// `error`. The steps are base64, unpacking, a check of the size, and joining bytes into numbers.
bool DecodeTileData(const std::string& text, const std::string& compression, std::size_t count,
                    std::vector<std::uint32_t>& out, std::string& error) {
  std::string bytes;
  if (!Base64(text, bytes)) {
    error = "tile data is not base64";
    return false;
  }
  const std::size_t expected = count * 4;
  std::string raw;
  if (compression.empty()) {
    raw = std::move(bytes);
  } else if (compression == "zlib" || compression == "gzip") {
    // The expected size is the limit, so longer data fails while unpacking; shorter data is caught
    // by the size test below.
    if (!Gunzip(bytes, raw, expected)) {
      error = "tile data is not valid " + compression + " data of " + std::to_string(count) + " tiles";
      return false;
    }
  } else if (compression == "zstd") {
    // zstd writes straight into a buffer of the expected size and reports an error when that is
    // too small. The resize afterwards lets the size test see shorter data.
    raw.resize(expected);
    const std::size_t size = ZSTD_decompress(raw.data(), raw.size(), bytes.data(), bytes.size());
    if (ZSTD_isError(size)) {
      error = std::string("tile data is not valid zstd data: ") + ZSTD_getErrorName(size);
      return false;
    }
    raw.resize(size);
  } else {
    error = "compression " + Quoted(compression) + " is not supported (zlib, gzip and zstd are)";
    return false;
  }
  if (raw.size() != expected) {
    error = "tile data holds " + std::to_string(raw.size() / 4) + " tiles, the layer needs " + std::to_string(count);
    return false;
  }
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + i * 4);
    // Tiled writes the low byte first, and joining by shifts works whatever the machine's byte
    // order: 5, 1, 0, 0 is 5 + 256 = 261. The high byte carries the flip flags.
    out[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
             (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  return true;
}

bool TileMapData::Load(const std::string& path, TileMapData& out, std::string* error, const std::string& dataDir) {
  out = {};
  const fs::path full = fs::path(path).lexically_normal();
  // Without a data folder the map's own folder takes that role, so the files it names must lie
  // there or below.
  const fs::path base = dataDir.empty() ? full.parent_path() : fs::path(dataDir).lexically_normal();
  out.file = dataDir.empty() ? path : full.lexically_relative(base).generic_string();
  Reader reader{full.parent_path(), base, out, {}};
  try {
    // The map's own file goes against the same budget that its tile sets and templates use.
    reader.Map(ReadDocument(full, out.file, reader.budget));
    return true;
  } catch (const MapError& e) {
    if (error) *error = "tile map " + out.file + ": " + e.message;
  } catch (const std::exception& e) {
    // The JSON library throws its own exceptions on a value of the wrong type, for example an
    // `orientation` that is a number.
    if (error) *error = "tile map " + out.file + ": " + e.what();
  }
  // A failed load leaves an empty map that still knows its file; the name is copied first because
  // the reset would clear it.
  const std::string file = out.file;
  out = {};
  out.file = file;
  return false;
}

const TileSet* TileMapData::TileSetOf(std::uint32_t gid) const {
  gid &= kTileIdMask;
  // The last tile set starting at or before the id (they are sorted by their first ids).
  auto after = std::upper_bound(tileSets.begin(), tileSets.end(), gid,
                                [](std::uint32_t id, const TileSet& set) { return id < set.firstGid; });
  // With first ids 1 and 101, id 100 finds the tile set at 1 and id 101 the one at 101. An id
  // before the first tile set finds none.
  const TileSet* found = after == tileSets.begin() ? nullptr : &*(after - 1);
  if (!found || gid == 0) return nullptr;
  const int id = static_cast<int>(gid - found->firstGid);
  // The search tells where a tile set starts, not where it ends, so the id itself is tested too. A
  // tile set of single images must hold the tile; one with a picture must have a count that
  // reaches it, unless that count is 0 and so unknown.
  if (found->image.empty() ? !found->Tile(id) : (found->tileCount > 0 && id >= found->tileCount)) return nullptr;
  return found;
}

}  // namespace ek
