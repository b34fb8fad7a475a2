// The shipped terrain tiles collide where their art is: every tile a level's solid layer uses
// either fills its cell (and has no shapes) or carries collision shapes, drawn in the tile set,
// that cover exactly the rows and columns its picture covers. A thin plank colliding as a whole
// cell, or a shape drawn beside its art, fails here.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/data/TiledMap.h"

namespace ek::test {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(EK_SOURCE_DIR) / "data";

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels of the tile, x1 and y1 past the end
  bool operator==(const Box&) const = default;
};

std::string Shown(const Box& b) {
  return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" + std::to_string(b.x1) + ", " +
         std::to_string(b.y1) + ")";
}

// The box around a tile's opaque pixels.
Box ArtOf(SDL_Surface* image, int sx, int sy, int w, int h) {
  Box b{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8 r, g, bl, a;
      const auto* row = static_cast<const Uint8*>(image->pixels) + (sy + y) * image->pitch;
      SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + (sx + x) * 4), image->format, &r, &g, &bl, &a);
      if (a == 0) continue;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
    }
  return b;
}

// The box around a tile's collision rectangles; the whole cell for a tile without shapes.
Box ShapesOf(const TileDef* tile, int w, int h) {
  if (!tile || tile->shapes.empty()) return {0, 0, w, h};
  Box b{w, h, 0, 0};
  for (const MapShape& s : tile->shapes)
    b = {std::min(b.x0, static_cast<int>(s.x)), std::min(b.y0, static_cast<int>(s.y)),
         std::max(b.x1, static_cast<int>(s.x + s.width)), std::max(b.y1, static_cast<int>(s.y + s.height))};
  return b;
}

TEST(ShippedTiles, EveryTileOfASolidLayerCollidesWhereItsArtIs) {
  // The tiles that some shipped map's solid layer uses, by their tile set.
  std::map<std::string, std::pair<TileSet, std::set<int>>> used;
  for (const auto& entry : fs::directory_iterator(kData / "maps")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".tmj" && ext != ".tmx") continue;
    TileMapData map;
    std::string error;
    ASSERT_TRUE(TileMapData::Load(entry.path().string(), map, &error, kData.string())) << error;
    for (const TileLayer& layer : map.layers) {
      if (!layer.solid) continue;
      for (std::uint32_t gid : layer.gids)
        if (const TileSet* set = map.TileSetOf(gid)) {
          auto& slot = used.try_emplace(set->file + "/" + set->name, *set, std::set<int>{}).first->second;
          slot.second.insert(static_cast<int>((gid & kTileIdMask) - set->firstGid));
        }
    }
  }
  ASSERT_FALSE(used.empty());
  for (const auto& [name, entry] : used) {
    const TileSet& set = entry.first;
    SDL_Surface* loaded = IMG_Load((kData / set.image).string().c_str());
    ASSERT_NE(loaded, nullptr) << set.image;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_LockSurface(image);
    for (int id : entry.second) {
      int sx = 0, sy = 0;
      ASSERT_TRUE(set.SourceRect(id, sx, sy)) << name << " tile " << id;
      const Box art = ArtOf(image, sx, sy, set.tileWidth, set.tileHeight);
      const Box shapes = ShapesOf(set.Tile(id), set.tileWidth, set.tileHeight);
      EXPECT_EQ(shapes, art) << name << " tile " << id << ": its art covers " << Shown(art) << ", it collides over "
                             << Shown(shapes);
    }
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
  }
}

}  // namespace
}  // namespace ek::test
