#pragma once
// TileMap: a terrain map drawn from a Tiled JSON map (.tmj, "layer format" CSV or array).
// The object's position is the map's top-left corner; a tile is `tileSize` units wide (1 by
// default). Tile layers are drawn from their tile set images, behind sprites of a higher
// `sortingOrder`. The tiles of a layer whose custom property `solid` is true become box
// colliders on child objects: runs of tiles merged into boxes of at most `maxColliderLength`
// units a side, tagged and layered by the layer's properties `tag` and `layer` (both
// "Ground" by default). Object layers are read as MapObjects (class from `class`, or `type`
// as Tiled 1.8 writes it) for level code to use.
//
// A map that cannot be read draws nothing, makes no colliders and says why in error() and
// on stderr; it never stops the game.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

struct TileSet {
  std::uint32_t firstGid = 1;
  std::string image;  // path of the image file
  int tileWidth = 16, tileHeight = 16;
  int columns = 1, tileCount = 0;
  int margin = 0, spacing = 0;
};

struct TileLayer {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint32_t> gids;  // row by row from the top; 0 is empty; flip bits kept
  bool visible = true;
  float opacity = 1;
  bool solid = false;
  std::string tag = "Ground";
  std::string layer = "Ground";
  std::uint32_t Gid(int col, int row) const { return gids[static_cast<std::size_t>(row) * width + col]; }
};

struct MapObject {
  std::string name, cls;
  float x = 0, y = 0, width = 0, height = 0;  // map pixels from the map's top-left, y down
  std::map<std::string, std::string> properties;  // values as text
};

struct TileMapData {
  int width = 0, height = 0;          // tiles
  int tileWidth = 16, tileHeight = 16; // map pixels per tile
  std::vector<TileSet> tileSets;      // by firstGid, ascending
  std::vector<TileLayer> layers;      // in drawing order (groups flattened)
  std::vector<MapObject> objects;
  // Reads a .tmj map (and the .tsj tile sets it names); false with `error` set.
  static bool Load(const std::string& path, TileMapData& out, std::string* error);
  // The tile set a tile belongs to (flip bits ignored); null for none.
  const TileSet* TileSetOf(std::uint32_t gid) const;
};

// Tiled's flip flags in the top bits of a tile id.
constexpr std::uint32_t kTileFlipX = 0x80000000u, kTileFlipY = 0x40000000u, kTileFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTileIdMask = 0x0fffffffu;

// A box of solid tiles in tile coordinates: column and row of its top-left tile, size in tiles.
struct TileBox {
  int col = 0, row = 0, cols = 1, rows = 1;
  bool operator==(const TileBox&) const = default;
};
// Covers the solid cells (row by row, `width` per row) with few boxes, none longer than
// `maxTiles` on a side: horizontal runs first, then runs of the same span stacked downward.
std::vector<TileBox> MergeSolidTiles(const std::vector<bool>& solid, int width, int height, int maxTiles);

class TileMap : public Component {
  EK_COMPONENT(TileMap)
 public:
  static void Bind(ClassBuilder<TileMap>& b);

  std::string map;                 // the .tmj file, relative to the data folder
  float tileSize = 1;              // world units per tile
  int sortingOrder = -10;
  float maxColliderLength = 10;    // units: longer boxes make the physics tree slow
  Color color{};

  const TileMapData& data() const { return _data; }
  const std::string& error() const { return _error; }
  bool loaded() const { return _loaded; }
  // The top-left corner of a tile in the world.
  Vec2 TileCorner(int col, int row) const;

  void Awake() override;

 private:
  void CreateColliders();
  TileMapData _data;
  std::string _error;
  bool _loaded = false;
};

}  // namespace ek
