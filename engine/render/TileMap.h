#pragma once
// TileMap: the terrain of a level, drawn from a map saved by the Tiled editor (.tmx or .tmj;
// see engine/data/TiledMap.h for what is read and data/maps/README.md for how to make one).
// The object's position is the map's top-left corner; a tile is `tileSize` units wide (1 by
// default), and larger tiles keep their size in proportion. Layers are drawn in the map's
// order as Tiled draws them, behind sprites of a higher `sortingOrder`; a layer's parallax
// factor counts against the main camera (1 moves with the world, 0 stays on the screen).
//
// Colliders: the tiles of a layer whose custom property `solid` is true become colliders on
// child objects, tagged and layered by the layer's properties `tag` and `layer` (both
// "Ground" by default). A tile with collision shapes of its own (Tiled's tile collision
// editor) gets those shapes: rectangles, polygons, and ellipses (circles when round); other
// tiles fill their cell. Full cells, and rectangles as wide as their tile, are merged into
// runs no longer than `maxColliderLength` units; a layer that would build more colliders than
// docs/level-limits.md allows that way gets longer runs, and one past the limit even with whole
// rows and columns is refused (CheckLayerColliders), by `check` and by the map's loading alike.
//
// Objects: every map object is kept as a MapObject for level code; the scene loader makes the
// objects they place into objects of the scene itself (engine/data/MapPlacements.h).
//
// A map that cannot be read draws nothing, makes nothing and says why in error() and on
// stderr; scenes that name it are refused before they are built (CheckMapField).
#include <string>
#include <vector>

#include "engine/data/TiledMap.h"
#include "engine/scene/Component.h"

namespace ek {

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

  std::string map;                 // the .tmx or .tmj file, relative to the data folder
  float tileSize = 1;              // world units per tile
  int sortingOrder = -10;
  float maxColliderLength = 10;    // units: longer boxes make the physics tree slow
  Color color{};

  const TileMapData& data() const { return _data; }
  const std::string& error() const { return _error; }
  bool loaded() const { return _loaded; }
  // The top-left corner of a tile in the world.
  Vec2 TileCorner(int col, int row) const;
  // A point of the map (pixels from its top-left, y down) in the world.
  Vec2 MapToWorld(Vec2 pixels) const;
  // World units per map pixel across and down.
  Vec2 UnitsPerPixel() const;

  void Awake() override;

 private:
  void CreateColliders();
  void CreateTileShapes(const TileLayer& layer, int maxTiles, int& count);
  TileMapData _data;
  std::string _error;
  bool _loaded = false;
};

}  // namespace ek

namespace ek {
// The problems of the map a TileMap's `map` field names, as `check` and the scene loader
// report them: "" when it loads.
std::string CheckMapField(const std::string& dataDir, const std::string& map);
// "" when every solid tile layer of a map builds at most kMaxLayerColliders colliders, merged
// as a TileMap merges them, else which layer does not.
std::string CheckLayerColliders(const TileMapData& data);
}  // namespace ek
