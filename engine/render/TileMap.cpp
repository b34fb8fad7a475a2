#include "engine/render/TileMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

bool ReadJson(const fs::path& path, json& out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path.string();
    return false;
  }
  out = json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    *error = path.string() + " is not a JSON object";
    return false;
  }
  return true;
}

std::string PropertyText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump();
}

std::map<std::string, std::string> ReadProperties(const json& owner) {
  std::map<std::string, std::string> props;
  auto it = owner.find("properties");
  if (it == owner.end() || !it->is_array()) return props;
  for (const json& p : *it)
    if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("value"))
      props[p["name"].get<std::string>()] = PropertyText(p["value"]);
  return props;
}

int IntOf(const json& j, const char* key, int fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

bool ReadTileSet(const json& entry, const fs::path& mapDir, TileSet& out, std::string* error) {
  if (!entry.is_object() || !entry.contains("firstgid") || !entry["firstgid"].is_number_unsigned()) {
    *error = "a tile set needs \"firstgid\"";
    return false;
  }
  out.firstGid = entry["firstgid"].get<std::uint32_t>();
  json external;
  const json* ts = &entry;
  fs::path baseDir = mapDir;
  if (entry.contains("source") && entry["source"].is_string()) {
    const fs::path source = mapDir / entry["source"].get<std::string>();
    if (!ReadJson(source, external, error)) return false;
    ts = &external;
    baseDir = source.parent_path();
  }
  if (!ts->contains("image") || !(*ts)["image"].is_string()) {
    *error = "tile set with firstgid " + std::to_string(out.firstGid) +
             " has no \"image\" (image collection tile sets are not supported)";
    return false;
  }
  out.image = (baseDir / (*ts)["image"].get<std::string>()).lexically_normal().string();
  out.tileWidth = IntOf(*ts, "tilewidth", 16);
  out.tileHeight = IntOf(*ts, "tileheight", 16);
  out.margin = IntOf(*ts, "margin", 0);
  out.spacing = IntOf(*ts, "spacing", 0);
  out.tileCount = IntOf(*ts, "tilecount", 0);
  const int imageWidth = IntOf(*ts, "imagewidth", out.tileWidth);
  const int stride = out.tileWidth + out.spacing;
  out.columns = IntOf(*ts, "columns", stride > 0 ? (imageWidth - 2 * out.margin + out.spacing) / stride : 1);
  if (out.tileWidth <= 0 || out.tileHeight <= 0 || out.columns <= 0) {
    *error = "tile set " + out.image + " has an empty tile size";
    return false;
  }
  return true;
}

bool ReadTileLayer(const json& l, TileLayer& out, std::string* error) {
  out.name = l.value("name", std::string("layer"));
  out.width = IntOf(l, "width", 0);
  out.height = IntOf(l, "height", 0);
  out.visible = l.value("visible", true);
  out.opacity = l.value("opacity", 1.0f);
  if (l.contains("encoding") && l["encoding"] != "csv") {
    *error = "layer \"" + out.name + "\" is encoded; save the map with the layer format CSV";
    return false;
  }
  if (l.contains("chunks")) {
    *error = "layer \"" + out.name + "\" belongs to an infinite map; make the map finite";
    return false;
  }
  const json& data = l.contains("data") ? l["data"] : json();
  if (!data.is_array() || out.width <= 0 || out.height <= 0 ||
      data.size() != static_cast<std::size_t>(out.width) * out.height) {
    *error = "layer \"" + out.name + "\" needs width x height tile ids in \"data\"";
    return false;
  }
  out.gids.reserve(data.size());
  for (const json& gid : data) out.gids.push_back(gid.is_number_unsigned() ? gid.get<std::uint32_t>() : 0u);
  const auto props = ReadProperties(l);
  if (auto it = props.find("solid"); it != props.end()) out.solid = it->second == "true";
  if (auto it = props.find("tag"); it != props.end() && !it->second.empty()) out.tag = it->second;
  if (auto it = props.find("layer"); it != props.end() && !it->second.empty()) out.layer = it->second;
  return true;
}

void ReadObjects(const json& l, std::vector<MapObject>& out) {
  if (!l.contains("objects") || !l["objects"].is_array()) return;
  for (const json& o : l["objects"]) {
    if (!o.is_object()) continue;
    MapObject m;
    m.name = o.value("name", std::string());
    // Tiled 1.9 renamed an object's "type" to "class".
    m.cls = o.value("class", std::string());
    if (m.cls.empty()) m.cls = o.value("type", std::string());
    m.x = o.value("x", 0.0f);
    m.y = o.value("y", 0.0f);
    m.width = o.value("width", 0.0f);
    m.height = o.value("height", 0.0f);
    m.properties = ReadProperties(o);
    out.push_back(std::move(m));
  }
}

bool ReadLayers(const json& layers, TileMapData& out, std::string* error) {
  if (!layers.is_array()) return true;
  for (const json& l : layers) {
    if (!l.is_object()) continue;
    const std::string type = l.value("type", std::string());
    if (type == "tilelayer") {
      TileLayer layer;
      if (!ReadTileLayer(l, layer, error)) return false;
      out.layers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
      ReadObjects(l, out.objects);
    } else if (type == "group" && l.contains("layers")) {
      if (!ReadLayers(l["layers"], out, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool TileMapData::Load(const std::string& path, TileMapData& out, std::string* error) {
  out = {};
  std::string message;
  json doc;
  if (ReadJson(path, doc, &message)) {
    out.width = IntOf(doc, "width", 0);
    out.height = IntOf(doc, "height", 0);
    out.tileWidth = IntOf(doc, "tilewidth", 16);
    out.tileHeight = IntOf(doc, "tileheight", 16);
    if (doc.value("orientation", std::string("orthogonal")) != "orthogonal")
      message = "only orthogonal maps are supported";
    else if (out.tileWidth <= 0 || out.tileHeight <= 0)
      message = "the map's tile size is empty";
  }
  if (message.empty() && doc.contains("tilesets") && doc["tilesets"].is_array()) {
    const fs::path dir = fs::path(path).parent_path();
    for (const json& entry : doc["tilesets"]) {
      TileSet set;
      if (!ReadTileSet(entry, dir, set, &message)) break;
      out.tileSets.push_back(std::move(set));
    }
    std::sort(out.tileSets.begin(), out.tileSets.end(),
              [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });
  }
  if (message.empty() && doc.contains("layers")) ReadLayers(doc["layers"], out, &message);
  if (message.empty()) return true;
  if (error) *error = "tile map " + path + ": " + message;
  return false;
}

const TileSet* TileMapData::TileSetOf(std::uint32_t gid) const {
  gid &= kTileIdMask;
  const TileSet* found = nullptr;
  for (const TileSet& set : tileSets)
    if (set.firstGid <= gid) found = &set;
  return gid == 0 ? nullptr : found;
}

std::vector<TileBox> MergeSolidTiles(const std::vector<bool>& solid, int width, int height, int maxTiles) {
  maxTiles = std::max(1, maxTiles);
  std::vector<TileBox> boxes;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<std::size_t>(width) * height) return boxes;
  auto at = [&](int c, int r) { return solid[static_cast<std::size_t>(r) * width + c]; };
  // Open boxes of the previous rows, by their span, waiting to grow down.
  std::vector<std::size_t> open;
  for (int row = 0; row < height; ++row) {
    std::vector<std::size_t> nextOpen;
    for (int col = 0; col < width;) {
      if (!at(col, row)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < width && at(end, row) && end - col < maxTiles) ++end;
      const TileBox run{col, row, end - col, 1};
      // Stack onto the box above with exactly this span, if it may grow.
      auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        const TileBox& b = boxes[i];
        return b.col == run.col && b.cols == run.cols && b.row + b.rows == row && b.rows < maxTiles;
      });
      if (above != open.end()) {
        ++boxes[*above].rows;
        nextOpen.push_back(*above);
      } else {
        boxes.push_back(run);
        nextOpen.push_back(boxes.size() - 1);
      }
      col = end;
    }
    open = std::move(nextOpen);
  }
  return boxes;
}

void TileMap::Bind(ClassBuilder<TileMap>& b) {
  b.field("map", &TileMap::map);
  b.field("tileSize", &TileMap::tileSize);
  b.field("sortingOrder", &TileMap::sortingOrder);
  b.field("maxColliderLength", &TileMap::maxColliderLength);
  b.field("color", &TileMap::color);
  b.state("error", &TileMap::_error);
}

Vec2 TileMap::TileCorner(int col, int row) const {
  const Vec3 origin = transform().position();
  return {origin.x + static_cast<float>(col) * tileSize, origin.y - static_cast<float>(row) * tileSize};
}

void TileMap::Awake() {
  if (map.empty()) return;
  const std::string path = (fs::path(engine().dataDir) / map).string();
  _loaded = TileMapData::Load(path, _data, &_error);
  if (!_loaded) {
    std::fprintf(stderr, "%s: %s\n", gameObject().Path().c_str(), _error.c_str());
    return;
  }
  CreateColliders();
}

void TileMap::CreateColliders() {
  const float unit = tileSize > 0 ? tileSize : 1;
  const int maxTiles = std::max(1, static_cast<int>(std::floor(maxColliderLength / unit + 1e-4f)));
  int made = 0;
  for (const TileLayer& layer : _data.layers) {
    if (!layer.solid) continue;
    std::vector<bool> solid(layer.gids.size());
    for (std::size_t i = 0; i < solid.size(); ++i) solid[i] = (layer.gids[i] & kTileIdMask) != 0;
    int layerIndex = scene().LayerIndex(layer.layer);
    if (layerIndex < 0) {
      std::fprintf(stderr, "%s: tile layer \"%s\" names the unknown layer \"%s\"; using Default\n",
                   gameObject().Path().c_str(), layer.name.c_str(), layer.layer.c_str());
      layerIndex = 0;
    }
    for (const TileBox& box : MergeSolidTiles(solid, layer.width, layer.height, maxTiles)) {
      GameObject& child = scene().CreateObject(layer.name + " collider " + std::to_string(made++), &transform());
      child.SetTag(layer.tag);
      child.SetLayer(layerIndex);
      child.transform().SetLocalPosition({(box.col + box.cols * 0.5f) * unit, -(box.row + box.rows * 0.5f) * unit, 0});
      child.AddComponent<BoxCollider>().SetSize({box.cols * unit, box.rows * unit});
      scene().GoLive(child);
    }
  }
}

EK_REGISTER(TileMap)

}  // namespace ek
