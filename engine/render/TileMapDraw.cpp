#include "engine/render/TileMapDraw.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TileMap.h"
#include "engine/services/Services.h"

namespace ek {

namespace {

// Image indices of the map's pictures, looked up once a frame rather than once a tile.
struct MapImages {
  SpriteLibrary& sprites;
  std::map<std::pair<const std::string*, const std::string*>, int> byFile;
  int Of(const std::string& file, const std::string& transparent) {
    auto [it, fresh] = byFile.try_emplace({&file, &transparent}, 0);
    if (fresh) it->second = sprites.ImageIndex(file, transparent);
    return it->second;
  }
};

struct LayerDrawing {
  const TileMap& map;
  const TileMapData& data;
  const ScreenView& view;
  MapImages& images;
  std::vector<DrawCommand>& out;
  Vec2 shift;  // world units: the layer's parallax shift
  Color color;
  double time;

  // The screen rectangle of a picture whose top-left corner is at `pixel` of the map.
  ScreenRect Rect(Vec2 pixel, float w, float h) const {
    const Vec2 a = map.MapToWorld(pixel) + shift, b = map.MapToWorld(pixel + Vec2{w, h}) + shift;
    const Vec2 sa = view.WorldToScreen({a.x, a.y, 0}), sb = view.WorldToScreen({b.x, b.y, 0});
    // Neighbouring tiles share their rounded edges: no seams.
    const float x = std::round(sa.x), y = std::round(sa.y);
    return {x, y, std::round(sb.x) - x, std::round(sb.y) - y};
  }

  static bool OnScreen(const ScreenRect& r) {
    return r.x < kLogicalWidth && r.y < kLogicalHeight && r.x + r.w > 0 && r.y + r.h > 0;
  }

  DrawCommand Picture(int image, int sx, int sy, int sw, int sh, const ScreenRect& dst) const {
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.image = image;
    c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
    c.x = dst.x, c.y = dst.y, c.w = dst.w, c.h = dst.h;
    c.color = color;
    return c;
  }

  // Tiled's flip bits as the renderer's mirror and turn. A diagonal flip (the picture's
  // transpose) is a vertical mirror turned a quarter clockwise; the other flips then change
  // the turn and the mirrors.
  static void Orient(DrawCommand& c, std::uint32_t gid) {
    const bool h = (gid & kTileFlipX) != 0, v = (gid & kTileFlipY) != 0;
    if (!(gid & kTileFlipDiagonal)) {
      c.flipX = h;
      c.flipY = v;
      return;
    }
    // The footprint is c's rectangle; the picture is drawn across it, turned about its centre.
    const float cx = c.x + c.w * 0.5f, cy = c.y + c.h * 0.5f;
    std::swap(c.w, c.h);
    c.x = cx - c.w * 0.5f;
    c.y = cy - c.h * 0.5f;
    c.px = c.w * 0.5f;
    c.py = c.h * 0.5f;
    c.angle = h != v ? 270.0f : 90.0f;
    c.flipX = h;
    c.flipY = !v;
  }

  // The picture of a tile: image, source rectangle and size in pixels; false for none.
  bool TilePicture(std::uint32_t gid, const TileSet*& set, int& image, int& sx, int& sy, int& w, int& h) const {
    set = data.TileSetOf(gid);
    if (!set) return false;
    int id = static_cast<int>((gid & kTileIdMask) - set->firstGid);
    if (const TileDef* tile = set->Tile(id); tile && !tile->frames.empty()) id = tile->FrameAt(id, time);
    const TileDef* tile = set->Tile(id);
    if (tile && !tile->image.empty()) {
      image = images.Of(tile->image, set->transparent);
      sx = sy = 0;
      w = tile->imageWidth;
      h = tile->imageHeight;
      return true;
    }
    if (set->image.empty() || !set->SourceRect(id, sx, sy)) return false;
    image = images.Of(set->image, set->transparent);
    w = set->tileWidth;
    h = set->tileHeight;
    return true;
  }

  void Tiles(const TileLayer& layer, int reachX, int reachY) {
    const Vec2 topLeft = ToMap(view.ScreenToWorld({0, 0}), layer);
    const Vec2 bottomRight = ToMap(view.ScreenToWorld({kLogicalWidth, kLogicalHeight}), layer);
    const int col0 = std::max(0, Cell(std::floor(topLeft.x / data.tileWidth)) - layer.x - reachX);
    const int row0 = std::max(0, Cell(std::floor(topLeft.y / data.tileHeight)) - layer.y - 1);
    const int col1 = std::min(layer.width - 1, Cell(std::ceil(bottomRight.x / data.tileWidth)) - layer.x + 1);
    const int row1 = std::min(layer.height - 1, Cell(std::ceil(bottomRight.y / data.tileHeight)) - layer.y + reachY);
    for (int row = row0; row <= row1; ++row)
      for (int col = col0; col <= col1; ++col) {
        const std::uint32_t gid = layer.Gid(col, row);
        const TileSet* set = nullptr;
        int image = 0, sx = 0, sy = 0, w = 0, h = 0;
        if (!TilePicture(gid, set, image, sx, sy, w, h)) continue;
        const bool turned = (gid & kTileFlipDiagonal) != 0;
        const float fw = static_cast<float>(turned ? h : w), fh = static_cast<float>(turned ? w : h);
        // Standing on the bottom-left corner of the cell, as Tiled draws it.
        const Vec2 at{static_cast<float>((layer.x + col) * data.tileWidth + set->offsetX) + layer.offset.x,
                      static_cast<float>((layer.y + row + 1) * data.tileHeight + set->offsetY) + layer.offset.y - fh};
        const ScreenRect dst = Rect(at, fw, fh);
        if (!OnScreen(dst)) continue;
        DrawCommand c = Picture(image, sx, sy, w, h, dst);
        Orient(c, gid);
        out.push_back(std::move(c));
      }
  }

  // A world point as pixels of the layer's map grid.
  // A column or row of the view as a whole number: a camera far from a map of tiny tiles may
  // see past any int (and a broken view, infinity), none of which has tiles to draw.
  static int Cell(float v) {
    constexpr float kFar = 1 << 24;
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFar, kFar));
  }

  Vec2 ToMap(Vec2 world, const TileLayer& layer) const {
    const Vec2 origin = map.MapToWorld({0, 0}) + shift;
    const Vec2 u = map.UnitsPerPixel();
    return {(world.x - origin.x) / u.x - layer.offset.x, (origin.y - world.y) / u.y - layer.offset.y};
  }

  void Image(const TileLayer& layer) {
    if (layer.image.empty()) return;
    const int image = images.Of(layer.image, layer.transparent);
    const float w = static_cast<float>(layer.imageWidth), h = static_cast<float>(layer.imageHeight);
    const ScreenRect first = Rect(layer.offset, w, h);
    if (first.w < 1 || first.h < 1) return;
    // A repeating image covers the screen from the copy left of (and above) it.
    const float x0 = layer.repeatX ? first.x - std::ceil(first.x / first.w) * first.w : first.x;
    const float y0 = layer.repeatY ? first.y - std::ceil(first.y / first.h) * first.h : first.y;
    for (float y = y0; y < (layer.repeatY ? kLogicalHeight : y0 + 1); y += first.h)
      for (float x = x0; x < (layer.repeatX ? kLogicalWidth : x0 + 1); x += first.w) {
        const ScreenRect dst{std::round(x), std::round(y), std::round(x + first.w) - std::round(x),
                             std::round(y + first.h) - std::round(y)};
        if (OnScreen(dst)) out.push_back(Picture(image, 0, 0, layer.imageWidth, layer.imageHeight, dst));
      }
  }

  // Tile objects, standing on their bottom-left corner and turned about it. Objects that
  // place a prefab are drawn by the prefab.
  void Objects(const TileLayer& layer) {
    for (std::size_t i = layer.firstObject; i < layer.firstObject + layer.objectCount; ++i) {
      const MapObject& o = data.objects[i];
      if (!o.gid || !o.visible || !o.prefab.empty()) continue;
      const TileSet* set = nullptr;
      int image = 0, sx = 0, sy = 0, w = 0, h = 0;
      if (!TilePicture(o.gid & ~kTileFlipDiagonal, set, image, sx, sy, w, h)) continue;
      const float ow = o.width > 0 ? o.width : static_cast<float>(w), oh = o.height > 0 ? o.height : static_cast<float>(h);
      const Vec2 at = Vec2{o.x + set->offsetX, o.y - oh + set->offsetY} + layer.offset;
      const ScreenRect dst = Rect(at, ow, oh);
      const float reach = o.rotation != 0 ? std::max(dst.w, dst.h) : 0;
      if (!OnScreen({dst.x - reach, dst.y - reach, dst.w + 2 * reach, dst.h + 2 * reach})) continue;
      DrawCommand c = Picture(image, sx, sy, w, h, dst);
      c.flipX = (o.gid & kTileFlipX) != 0;
      c.flipY = (o.gid & kTileFlipY) != 0;
      c.angle = o.rotation;
      c.px = 0;
      c.py = dst.h;
      out.push_back(std::move(c));
    }
  }
};

}  // namespace

void AddTileMapCommands(const TileMap& map, const ScreenView& view, SpriteLibrary& sprites,
                        std::vector<DrawCommand>& out) {
  if (!map.loaded() || map.tileSize <= 0) return;
  const TileMapData& data = map.data();
  // Parallax: Tiled shows a layer where it is when the view's centre is at the map's parallax
  // origin, and shifts it by (1 - factor) of the view's movement away from there.
  const Vec2 centre = view.cameraCenter;
  const Vec2 origin = map.MapToWorld(data.parallaxOrigin);
  MapImages images{sprites, {}};
  // How many cells a tile can reach beyond its own: larger tiles reach up and right.
  int reachX = 1, reachY = 1;
  for (const TileSet& set : data.tileSets) {
    int w = set.tileWidth, h = set.tileHeight;
    for (const auto& [id, tile] : set.tiles) w = std::max(w, tile.imageWidth), h = std::max(h, tile.imageHeight);
    reachX = std::max(reachX, (std::max(w, h) + std::abs(set.offsetX)) / data.tileWidth + 1);
    reachY = std::max(reachY, (std::max(w, h) + std::abs(set.offsetY)) / data.tileHeight + 1);
  }
  for (const TileLayer& layer : data.layers) {
    if (!layer.visible || layer.opacity <= 0) continue;
    const Vec2 shift{(1 - layer.parallax.x) * (centre.x - origin.x), (1 - layer.parallax.y) * (centre.y - origin.y)};
    LayerDrawing d{map, data, view, images, out, shift,
                   {map.color.r * layer.tint.r, map.color.g * layer.tint.g, map.color.b * layer.tint.b,
                    map.color.a * layer.tint.a * layer.opacity},
                   map.services().time.time};
    switch (layer.kind) {
      case MapLayerKind::Tiles: d.Tiles(layer, reachX, reachY); break;
      case MapLayerKind::Image: d.Image(layer); break;
      case MapLayerKind::Objects: d.Objects(layer); break;
    }
  }
}

}  // namespace ek
