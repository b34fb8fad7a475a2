#include "engine/render/TileMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/LevelLimits.h"
#include "engine/data/DataChecks.h"
#include "engine/data/LevelLoader.h"
#include "engine/data/MapPlacements.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace ek {

namespace {

namespace fs = std::filesystem;

// Twice the signed area of the triangle a, b, c; its sign tells which way the path turns at b.
// (0,0), (1,0), (1,1) gives 1, the same corners backwards give -1, and points on a line give 0.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// Looks for two corners that turn opposite ways. Nearly straight corners are passed over, and an
// outline with no real turn at all is not convex.
bool Convex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const float cross = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    if (std::fabs(cross) < 1e-6f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// Holds only for a triangle with positive turns, which is why ConvexPieces fixes the direction of
// its outline first. Points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Cuts an outline into pieces Box2D takes: itself when convex with few corners, else
// triangles (ear clipping).
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline) {
  // Corners on a straight side (and repeated corners) turn nothing.
  for (std::size_t i = 0; outline.size() >= 3 && i < outline.size();) {
    const Vec2 a = outline[(i + outline.size() - 1) % outline.size()], b = outline[i], c = outline[(i + 1) % outline.size()];
    // After an erase i stays put, because the next corner has moved into its place and has a new
    // neighbour to be measured against.
    if (std::fabs(Cross(a, b, c)) < 1e-4f) outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  if (outline.size() < 3) return {};
  if (outline.size() <= static_cast<std::size_t>(PolygonCollider::kMaxPoints) && Convex(outline)) return {outline};
  // Twice the signed area of the whole outline: a unit square listed as (0,0), (1,0), (1,1), (0,1)
  // sums to 2. A negative sum means the corners run the other way, and they are reversed so that a
  // positive turn below marks a corner that bulges outward.
  float area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(outline.begin(), outline.end());
  std::vector<std::vector<Vec2>> pieces;
  while (outline.size() > 3) {
    bool cut = false;
    for (std::size_t i = 0; i < outline.size() && !cut; ++i) {
      const std::size_t prev = (i + outline.size() - 1) % outline.size(), next = (i + 1) % outline.size();
      const Vec2 a = outline[prev], b = outline[i], c = outline[next];
      // A corner that turns inward or runs straight cannot be cut off as an ear.
      if (Cross(a, b, c) <= 1e-6f) continue;
      // Another corner inside the triangle means that cutting here would cover ground outside the
      // outline.
      bool empty = true;
      for (std::size_t j = 0; j < outline.size() && empty; ++j)
        if (j != prev && j != i && j != next && InTriangle(outline[j], a, b, c)) empty = false;
      if (!empty) continue;
      pieces.push_back({a, b, c});
      // Each cut removes one corner, so the loop ends, and an outline of n corners yields at most
      // n - 2 triangles.
      outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) return pieces;  // a self-crossing outline: what could be cut
  }
  if (std::fabs(Cross(outline[0], outline[1], outline[2])) > 1e-6f) pieces.push_back(outline);
  return pieces;
}

// A point of a tile's picture as it lands after the tile's flips (picture of w x h pixels).
Vec2 Flipped(Vec2 p, std::uint32_t gid, float w, float h) {
  // The diagonal flip comes first and swaps the picture's sides too, so the mirrors below use the
  // turned size. In a 16 by 32 picture with diagonal and X flips, (2,5) becomes (5,2) and then (32
  // - 5, 2) = (27,2).
  if (gid & kTileFlipDiagonal) std::swap(p.x, p.y), std::swap(w, h);
  if (gid & kTileFlipX) p.x = w - p.x;
  if (gid & kTileFlipY) p.y = h - p.y;
  return p;
}

// The outline of a shape in its own pixels (relative to its tile or object), turned by its
// rotation; ellipses as 16 corners.
std::vector<Vec2> Outline(const MapShape& s) {
  std::vector<Vec2> local;
  switch (s.kind) {
    case MapShape::Kind::Rect:
      local = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
      break;
    case MapShape::Kind::Ellipse:
      for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees make the full circle; the first corner is the middle of
        // the right side.
        const float a = static_cast<float>(i) * 22.5f * kDegToRad;
        local.push_back({s.width * 0.5f * (1 + std::cos(a)), s.height * 0.5f * (1 + std::sin(a))});
      }
      break;
    case MapShape::Kind::Polygon:
      local = s.points;
      break;
    default:
      break;
  }
  // The turn is about the shape's own x, y and not its centre. With y pointing down, a positive
  // angle turns clockwise.
  const float r = s.rotation * kDegToRad, c = std::cos(r), sn = std::sin(r);
  for (Vec2& p : local) p = Vec2{s.x + p.x * c - p.y * sn, s.y + p.x * sn + p.y * c};
  return local;
}

// A rectangle of the map in pixels.
struct PixelBox {
  float x0, y0, x1, y1;
};

// Joins boxes that touch side by side with the same top and bottom, up to `maxWidth` pixels.
std::vector<PixelBox> MergeRuns(std::vector<PixelBox> boxes, float maxWidth) {
  // Sorting by top, bottom and then left puts boxes that can join next to each other, so comparing
  // with the last output box is enough.
  std::sort(boxes.begin(), boxes.end(), [](const PixelBox& a, const PixelBox& b) {
    return std::tie(a.y0, a.y1, a.x0) < std::tie(b.y0, b.y1, b.x0);
  });
  std::vector<PixelBox> out;
  for (const PixelBox& b : boxes) {
    if (!out.empty()) {
      PixelBox& last = out.back();
      // With maxWidth 32, boxes spanning 0-16, 16-32 and 32-48 in one row become 0-32 and 32-48:
      // the third would make the run 48 wide.
      if (last.y0 == b.y0 && last.y1 == b.y1 && std::fabs(last.x1 - b.x0) < 1e-3f && b.x1 - last.x0 <= maxWidth + 1e-3f) {
        last.x1 = b.x1;
        continue;
      }
    }
    out.push_back(b);
  }
  return out;
}

// ---- what a solid layer builds ------------------------------------------------------------

// A round shape becomes a circle and an unturned rectangle a box; other shapes become their
// convex pieces. Map pixels are square, so a circle stays round in the world.
bool IsRound(const MapShape& s) { return s.kind == MapShape::Kind::Ellipse && std::fabs(s.width - s.height) < 0.01f; }
bool IsPlainBox(const MapShape& s) { return s.kind == MapShape::Kind::Rect && s.rotation == 0; }

// The tile a cell shows and how it stands in its cell.
struct CellTile {
  const TileSet* set = nullptr;
  const TileDef* tile = nullptr;
  bool ownShapes = false;  // collision shapes of its own
  bool fitsCell = false;   // a picture of exactly the map's cell, not shifted
};

CellTile TileOfCell(const TileMapData& data, std::uint32_t gid) {
  CellTile c;
  c.set = data.TileSetOf(gid);
  if (!c.set) return c;
  c.tile = c.set->Tile(static_cast<int>((gid & kTileIdMask) - c.set->firstGid));
  c.ownShapes = c.tile && !c.tile->shapes.empty();
  c.fitsCell = c.set->tileWidth == data.tileWidth && c.set->tileHeight == data.tileHeight && c.set->offsetX == 0 &&
               c.set->offsetY == 0 && !(c.tile && !c.tile->image.empty());
  return c;
}

// The cells of a layer that are simply full: they are merged into boxes.
std::vector<bool> FullCells(const TileMapData& data, const TileLayer& layer) {
  std::vector<bool> solid(layer.gids.size());
  for (std::size_t i = 0; i < solid.size(); ++i) {
    const CellTile c = TileOfCell(data, layer.gids[i]);
    solid[i] = c.set && !c.ownShapes && c.fitsCell;
  }
  return solid;
}

// The convex pieces of each collision shape of a tile as it lands after its flips, kept per
// tile id and flip: a layer shows the same few tiles thousands of times.
class ShapePieces {
 public:
  const std::vector<std::vector<std::vector<Vec2>>>& Of(std::uint32_t gid, const TileDef& tile, float w, float h) {
    auto it = _pieces.find(gid);
    if (it != _pieces.end()) return it->second;
    std::vector<std::vector<std::vector<Vec2>>> shapes;
    for (const MapShape& shape : tile.shapes) {
      std::vector<Vec2> outline = Outline(shape);
      for (Vec2& p : outline) p = Flipped(p, gid, w, h);
      shapes.push_back(outline.empty() ? std::vector<std::vector<Vec2>>{} : ConvexPieces(std::move(outline)));
    }
    return _pieces.emplace(gid, std::move(shapes)).first->second;
  }

 private:
  std::map<std::uint32_t, std::vector<std::vector<std::vector<Vec2>>>> _pieces;
};

// At most how many colliders the tiles of a layer that do not simply fill their cell build:
// a box each, and one collider per round shape, box or convex piece of their shapes.
std::size_t ShapeColliderCount(const TileMapData& data, const TileLayer& layer) {
  std::map<std::uint32_t, std::size_t> perTile;
  ShapePieces pieces;
  std::size_t count = 0;
  for (const std::uint32_t gid : layer.gids) {
    const CellTile c = TileOfCell(data, gid);
    if (!c.set || (c.fitsCell && !c.ownShapes)) continue;
    if (!c.ownShapes) {
      ++count;
      continue;
    }
    auto it = perTile.find(gid);
    if (it == perTile.end()) {
      std::size_t n = 0;
      const bool ownImage = !c.tile->image.empty();
      const float w = static_cast<float>(ownImage ? c.tile->imageWidth : c.set->tileWidth);
      const float h = static_cast<float>(ownImage ? c.tile->imageHeight : c.set->tileHeight);
      const auto& shapes = pieces.Of(gid, *c.tile, w, h);
      for (std::size_t i = 0; i < shapes.size(); ++i) {
        const MapShape& shape = c.tile->shapes[i];
        n += IsRound(shape) || IsPlainBox(shape) ? (shapes[i].empty() ? 0 : 1) : shapes[i].size();
      }
      it = perTile.emplace(gid, n).first;
    }
    count += it->second;
  }
  return count;
}

// The longest run, in tiles, that keeps a layer's full-cell boxes and shape colliders within
// the limit: `maxTiles` when they fit, else longer runs, up to whole rows and columns.
int RunLengthWithinLimit(const std::vector<bool>& full, const TileLayer& layer, int maxTiles, std::size_t shapes,
                         std::vector<TileBox>& boxes) {
  const int longest = std::max({1, layer.width, layer.height});
  boxes = MergeSolidTiles(full, layer.width, layer.height, maxTiles);
  while (boxes.size() + shapes > level::kMaxLayerColliders && maxTiles < longest) {
    maxTiles = std::min(longest, maxTiles * 2);
    boxes = MergeSolidTiles(full, layer.width, layer.height, maxTiles);
  }
  return maxTiles;
}

}  // namespace

std::string CheckLayerColliders(const TileMapData& data) {
  for (const TileLayer& layer : data.layers) {
    if (!layer.solid || layer.kind != MapLayerKind::Tiles) continue;
    const std::vector<bool> full = FullCells(data, layer);
    const std::size_t shapes = ShapeColliderCount(data, layer);
    std::vector<TileBox> boxes;
    RunLengthWithinLimit(full, layer, std::max({1, layer.width, layer.height}), shapes, boxes);
    if (boxes.size() + shapes > level::kMaxLayerColliders)
      return "tile map " + data.file + ": layer \"" + layer.name + "\": its solid tiles make " +
             std::to_string(boxes.size() + shapes) + " colliders, merged, more than the " +
             std::to_string(level::kMaxLayerColliders) + " a layer may have";
  }
  return {};
}

std::vector<TileBox> MergeSolidTiles(const std::vector<bool>& solid, int width, int height, int maxTiles) {
  maxTiles = std::max(1, maxTiles);
  std::vector<TileBox> boxes;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<std::size_t>(width) * height) return boxes;
  auto at = [&](int c, int r) { return solid[static_cast<std::size_t>(r) * width + c]; };
  // The box reaching down to the row above that starts at each column, waiting to grow (-1
  // for none): runs of one row never overlap, so one box at most starts at a column.
  std::vector<std::ptrdiff_t> openAt(static_cast<std::size_t>(width), -1), nextAt(openAt.size(), -1);
  for (int row = 0; row < height; ++row) {
    std::fill(nextAt.begin(), nextAt.end(), -1);
    for (int col = 0; col < width;) {
      if (!at(col, row)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < width && at(end, row) && end - col < maxTiles) ++end;
      // Stack onto the box above with exactly this span, if it may grow.
      const std::ptrdiff_t above = openAt[static_cast<std::size_t>(col)];
      if (above >= 0 && boxes[static_cast<std::size_t>(above)].cols == end - col &&
          boxes[static_cast<std::size_t>(above)].rows < maxTiles) {
        ++boxes[static_cast<std::size_t>(above)].rows;
        nextAt[static_cast<std::size_t>(col)] = above;
      } else {
        boxes.push_back({col, row, end - col, 1});
        nextAt[static_cast<std::size_t>(col)] = static_cast<std::ptrdiff_t>(boxes.size()) - 1;
      }
      col = end;
    }
    std::swap(openAt, nextAt);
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

// The tile width alone sets the scale: with `tileSize` 1, tiles of 16 by 32 pixels give 0.0625 and
// are 1 by 2 units. Sizes of zero or less are replaced by 1, so the result is always positive.
Vec2 TileMap::UnitsPerPixel() const {
  // Pixels stay square: a tile is `tileSize` wide and as tall as its shape says.
  const float unit = (tileSize > 0 ? tileSize : 1) / static_cast<float>(std::max(1, _data.tileWidth));
  return {unit, unit};
}

Vec2 TileMap::TileCorner(int col, int row) const {
  return MapToWorld({static_cast<float>(col * _data.tileWidth), static_cast<float>(row * _data.tileHeight)});
}

// With the object at (2,10) and 16 pixels to a unit, the map pixel (32,48) lands at (4,7).
Vec2 TileMap::MapToWorld(Vec2 pixels) const {
  const Vec3 origin = transform().position();
  const Vec2 u = UnitsPerPixel();
  return {origin.x + pixels.x * u.x, origin.y - pixels.y * u.y};
}

void TileMap::Awake() {
  if (map.empty()) return;
  const std::string path = (fs::path(services().dataDir) / map).string();
  _loaded = TileMapData::Load(path, _data, &_error, services().dataDir);
  if (_loaded) {
    _error = CheckLayerColliders(_data);
    _loaded = _error.empty();
  }
  if (!_loaded) {
    std::fprintf(stderr, "%s: %s\n", gameObject().Path().c_str(), _error.c_str());
    return;
  }
  CreateColliders();
}

void TileMap::CreateColliders() {
  const Vec2 u = UnitsPerPixel();
  const float unitX = u.x * _data.tileWidth, unitY = u.y * _data.tileHeight;  // a cell, in units
  const int maxTiles = std::max(1, static_cast<int>(std::floor(maxColliderLength / std::max(unitX, unitY) + 1e-4f)));
  int made = 0;
  for (const TileLayer& layer : _data.layers) {
    if (!layer.solid || layer.kind != MapLayerKind::Tiles) continue;
    // Tiles that fill their cell are merged here; tiles with shapes of their own get them.
    // A layer too large for runs of `maxColliderLength` within the limit gets longer runs.
    std::vector<TileBox> boxes;
    const int runTiles = RunLengthWithinLimit(FullCells(_data, layer), layer, maxTiles, ShapeColliderCount(_data, layer), boxes);
    const Vec2 shift{layer.offset.x * u.x, -layer.offset.y * u.y};
    for (const TileBox& box : boxes) {
      const float cx = (layer.x + box.col + box.cols * 0.5f) * unitX, cy = (layer.y + box.row + box.rows * 0.5f) * unitY;
      GameObject& child = scene().CreateObject(layer.name + " collider " + std::to_string(made++), &transform());
      child.SetTag(layer.tag);
      child.SetLayer(std::max(0, scene().LayerIndex(layer.layer)));
      child.transform().SetLocalPosition({cx + shift.x, -cy + shift.y, 0});
      child.AddComponent<BoxCollider>().SetSize({box.cols * unitX, box.rows * unitY});
      scene().GoLive(child);
    }
    CreateTileShapes(layer, runTiles, made);
  }
}

// The tiles of a solid layer that do not simply fill their cell.
void TileMap::CreateTileShapes(const TileLayer& layer, int maxTiles, int& count) {
  const Vec2 u = UnitsPerPixel();
  int layerIndex = scene().LayerIndex(layer.layer);
  if (layerIndex < 0) {
    std::fprintf(stderr, "%s: tile layer \"%s\" names the unknown layer \"%s\"; using Default\n",
                 gameObject().Path().c_str(), layer.name.c_str(), layer.layer.c_str());
    layerIndex = 0;
  }
  std::vector<GameObject*> made;
  auto child = [&](Vec2 localPixels) -> GameObject& {
    GameObject& g = scene().CreateObject(layer.name + " collider " + std::to_string(count++), &transform());
    made.push_back(&g);
    g.SetTag(layer.tag);
    g.SetLayer(layerIndex);
    g.transform().SetLocalPosition({localPixels.x * u.x, -localPixels.y * u.y, 0});
    return g;
  };
  std::vector<PixelBox> boxes;
  ShapePieces pieces;
  for (int row = 0; row < layer.height; ++row)
    for (int col = 0; col < layer.width; ++col) {
      const std::uint32_t gid = layer.Gid(col, row);
      const CellTile cell = TileOfCell(_data, gid);
      const TileSet* set = cell.set;
      if (!set) continue;
      const TileDef* tile = cell.tile;
      const bool ownImage = tile && !tile->image.empty();
      const float w = static_cast<float>(ownImage ? tile->imageWidth : set->tileWidth);
      const float h = static_cast<float>(ownImage ? tile->imageHeight : set->tileHeight);
      const bool ownShapes = cell.ownShapes;
      if (cell.fitsCell && !ownShapes) continue;  // merged with the full cells
      // The picture stands on the bottom-left corner of its cell, as Tiled draws it.
      const Vec2 corner{static_cast<float>((layer.x + col) * _data.tileWidth + set->offsetX) + layer.offset.x,
                        static_cast<float>((layer.y + row + 1) * _data.tileHeight + set->offsetY) + layer.offset.y -
                            ((gid & kTileFlipDiagonal) ? w : h)};
      if (!ownShapes) {
        const Vec2 size = (gid & kTileFlipDiagonal) ? Vec2{h, w} : Vec2{w, h};
        boxes.push_back({corner.x, corner.y, corner.x + size.x, corner.y + size.y});
        continue;
      }
      const auto& shapePieces = pieces.Of(gid, *tile, w, h);
      for (std::size_t s = 0; s < tile->shapes.size(); ++s) {
        const MapShape& shape = tile->shapes[s];
        if (shapePieces[s].empty()) continue;
        if (IsRound(shape)) {
          const Vec2 centre = Flipped({shape.x + shape.width * 0.5f, shape.y + shape.height * 0.5f}, gid, w, h);
          child(corner + centre).AddComponent<CircleCollider>().SetRadius(shape.width * 0.5f * u.x);
          continue;
        }
        if (IsPlainBox(shape)) {
          const std::vector<Vec2>& outline = shapePieces[s].front();
          float x0 = outline[0].x, y0 = outline[0].y, x1 = x0, y1 = y0;
          for (const Vec2& p : outline) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
          boxes.push_back({corner.x + x0, corner.y + y0, corner.x + x1, corner.y + y1});
          continue;
        }
        for (const auto& piece : shapePieces[s]) {
          std::vector<Vec2> points;
          for (const Vec2& p : piece) points.push_back({p.x * u.x, -p.y * u.y});
          child(corner).AddComponent<PolygonCollider>().SetPoints(std::move(points));
        }
      }
    }
  const float maxWidth = static_cast<float>(maxTiles * _data.tileWidth);
  for (const PixelBox& b : MergeRuns(std::move(boxes), maxWidth)) {
    GameObject& g = child({(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f});
    g.AddComponent<BoxCollider>().SetSize({(b.x1 - b.x0) * u.x, (b.y1 - b.y0) * u.y});
  }
  for (GameObject* g : made) scene().GoLive(*g);
}

std::string CheckMapField(const std::string& dataDir, const std::string& map) {
  if (map.empty()) return {};
  TileMapData data;
  std::string error;
  if (!TileMapData::Load((fs::path(dataDir) / map).string(), data, &error, dataDir)) return error;
  return CheckLayerColliders(data);
}

namespace {

// `check` and the scene loader read maps with the code the game uses.
const bool kMapChecks = [] {
  RegisterFieldCheck("TileMap", "map", [](const std::string& dataDir, const std::string& value) {
    return CheckMapField(dataDir, value);
  });
  for (const char* ext : {".tmx", ".tmj"})
    RegisterDataCheck("maps", ext, [](const std::string& dataDir, const std::string& path, std::vector<std::string>& errors) {
      TileMapData data;
      std::string error;
      if (!TileMapData::Load((fs::path(dataDir) / path).string(), data, &error, dataDir)) {
        errors.push_back(error);
        return;
      }
      // Its objects, as a scene naming it would get them.
      LevelLoader loader(dataDir);
      SceneDef scratch;
      PlaceMapObjects(data, {}, loader, scratch, errors, true);
    });
  return true;
}();

}  // namespace

EK_REGISTER(TileMap)

}  // namespace ek
