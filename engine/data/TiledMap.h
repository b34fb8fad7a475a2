#pragma once
// TiledMap: a terrain map as the Tiled editor saves it, read into plain data for drawing,
// colliders and level objects. Maps are `.tmx` (XML) or `.tmj` (JSON), tile sets inline or
// in `.tsx`/`.tsj` files; layer data in CSV, XML tiles or base64 (raw, zlib, gzip, zstd),
// finite or infinite (chunked); files may be gzip-compressed as a whole. Only orthogonal maps
// fit a side-scroller: other orientations are refused.
//
// Everything is kept in map pixels (y down from the map's top-left), as Tiled shows it. Groups
// are flattened: each layer carries the visibility, opacity, offset, parallax factor and custom
// properties its groups give it (a property set on the layer wins over its group's).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace ek {

// Tiled's flip flags in the top bits of a tile id.
constexpr std::uint32_t kTileFlipX = 0x80000000u, kTileFlipY = 0x40000000u, kTileFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTileIdMask = 0x0fffffffu;

// A collision shape of a tile, or the shape of a map object; in pixels from the tile's (or the
// object's) top-left corner.
struct MapShape {
  enum class Kind { Rect, Ellipse, Polygon, Polyline, Point };
  Kind kind = Kind::Rect;
  float x = 0, y = 0, width = 0, height = 0;
  float rotation = 0;         // degrees, clockwise about (x, y)
  std::vector<Vec2> points;   // polygon and polyline corners, relative to (x, y)
};

struct TileFrame {
  int tile = 0;          // tile id in the same tile set
  float duration = 0.1f; // seconds
};

// What a tile set says about one of its tiles.
struct TileDef {
  std::string image;                // its own picture (image collection tile sets)
  int imageWidth = 0, imageHeight = 0;
  std::vector<MapShape> shapes;     // collision shapes
  std::vector<TileFrame> frames;    // an animation, played in game time
  float AnimationLength() const;
  // The tile shown `time` seconds into the animation (the tile itself without one).
  int FrameAt(int self, double time) const;
};

struct TileSet {
  std::uint32_t firstGid = 1;
  std::string name;
  std::string file;         // where it was read from (the map itself when inline), for messages
  std::string image;        // path of the image file; empty for an image collection
  int imageWidth = 0, imageHeight = 0;
  int tileWidth = 16, tileHeight = 16;
  int columns = 1, tileCount = 0;
  int margin = 0, spacing = 0;
  int offsetX = 0, offsetY = 0;   // drawing offset of every tile, pixels
  std::string transparent;        // "rrggbb" drawn as nothing; empty for none
  std::map<int, TileDef> tiles;   // tiles with something of their own
  const TileDef* Tile(int id) const;
  // The part of `image` that shows tile `id` (pixels); false when it lies outside the image.
  bool SourceRect(int id, int& sx, int& sy) const;
};

enum class MapLayerKind { Tiles, Image, Objects };

struct TileLayer {
  MapLayerKind kind = MapLayerKind::Tiles;
  std::string name;
  // Tiles: gids[0] is the tile at column x, row y of the map grid (negative in infinite maps).
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint32_t> gids;  // row by row from the top; 0 is empty; flip bits kept
  bool visible = true;
  float opacity = 1;
  Vec2 offset{};                    // pixels, right and down
  Vec2 parallax{1, 1};              // 1 moves with the world, 0 stays on the screen
  Color tint{1, 1, 1, 1};           // multiplies the layer's pictures (its groups' tints too)
  std::map<std::string, std::string> properties;
  bool solid = false;
  std::string tag = "Ground";
  std::string layer = "Ground";
  // Image layers.
  std::string image;
  int imageWidth = 0, imageHeight = 0;
  bool repeatX = false, repeatY = false;
  std::string transparent;
  // Object layers: objects[firstObject, firstObject + objectCount).
  std::size_t firstObject = 0, objectCount = 0;

  std::uint32_t Gid(int col, int row) const { return gids[static_cast<std::size_t>(row) * width + col]; }
};

struct MapObject {
  std::string name, cls;
  int id = 0;
  float x = 0, y = 0, width = 0, height = 0;  // map pixels from the map's top-left, y down
  float rotation = 0;                         // degrees, clockwise
  std::uint32_t gid = 0;                      // a tile object (drawn from its bottom-left)
  bool visible = true;
  MapShape shape;                             // its outline, relative to (x, y)
  std::map<std::string, std::string> properties;  // values as text
  std::set<std::string> objectProperties;     // properties of type "object": their text is an object's id
  std::string prefab;                         // the prefab it places ("" for none)
  std::size_t layerIndex = 0;                 // its object layer in `layers`
};

struct TileMapData {
  std::string file;
  int width = 0, height = 0;          // tiles (finite maps)
  int tileWidth = 16, tileHeight = 16; // map pixels per tile
  bool infinite = false;
  Vec2 parallaxOrigin{};              // pixels
  std::vector<TileSet> tileSets;      // by firstGid, ascending
  std::vector<TileLayer> layers;      // in drawing order (groups flattened)
  std::vector<MapObject> objects;
  std::map<std::string, std::string> properties;

  // Reads a map and the tile sets it names. Messages name the file relative to `dataDir`, and
  // "file" properties come back relative to it (the map's folder when empty). False with
  // `error` naming the file, the layer or tile set and the feature.
  static bool Load(const std::string& path, TileMapData& out, std::string* error, const std::string& dataDir = "");
  // The tile set a tile belongs to (flip bits ignored); null for none.
  const TileSet* TileSetOf(std::uint32_t gid) const;
};

// Reads a whole file, gunzipping it when it is gzip-compressed; false with `error` saying why
// when it cannot be read, is no regular file or is larger than a data file may be.
bool ReadMapFile(const std::string& path, std::string& text, std::string* error = nullptr);

// Decodes a layer's base64 text (optionally "zlib", "gzip" or "zstd" compressed) into exactly
// `count` tile ids; false with `error` saying what is wrong.
bool DecodeTileData(const std::string& text, const std::string& compression, std::size_t count,
                    std::vector<std::uint32_t>& out, std::string& error);

}  // namespace ek
