#pragma once
// The draw commands of a tile map's layers for one frame: tile layers, image layers and tile
// objects in the map's order, each with its offset, opacity and parallax shift, tiles with
// their flips, tile set offsets and animations (in game time). What lies outside the screen
// is left out.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Layout.h"

namespace ek {

class SpriteLibrary;
class TileMap;

void AddTileMapCommands(const TileMap& map, const ScreenView& view, SpriteLibrary& sprites,
                        std::vector<DrawCommand>& out);

}  // namespace ek
