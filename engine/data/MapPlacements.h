#pragma once
// The objects of a scene's Tiled maps, made into objects of the scene itself when the scene
// is read: they exist from its first frame like the objects the scene file writes, scene
// references find them by name, and the loader checks them with the rest.
//
// What a map object becomes, by its class (or its `prefab` property):
//   - a prefab's name (`coin`, `enemy`): a copy of that prefab;
//   - a component's name (`TriggerAction`): an object with that component; a rectangle also
//     gets a trigger box of its size;
//   - `Spawn`: not an object: the scene's knight, its object "Player" (else the one tagged
//     "Player"), starts there;
//   - no class: nothing by itself, but another object's reference may point at it;
//   - anything else is refused, naming the closest classes.
// Custom properties "Type.field" set fields of the copy's components. Tiled's object
// properties (type `object`) set references: the field's kind decides what the target must
// be (a Lever field takes an object with a Lever). A list of references (a walker's route)
// takes a polyline, whose corners become its points, or several properties "Type.field[1]",
// "Type.field[2]"... A bool property `flip`, or a tile object flipped across, turns the copy
// to face left.
#include <string>
#include <vector>

#include "engine/data/LevelDefs.h"
#include "engine/data/TiledMap.h"

namespace ek {

class LevelLoader;

// Where a map lies in the world: its top-left corner and world units per map pixel.
struct MapFrame {
  Vec2 origin{};
  float unitsPerPixel = 1.0f / 16;
};

// Adds the objects of `map` to `scene`, and moves the knight to the map's `Spawn`. Problems go
// to `errors`, each naming the map's file, the layer and the object. `alone`: the map is
// checked without a scene, so nothing outside it is looked for.
void PlaceMapObjects(const TileMapData& map, const MapFrame& frame, LevelLoader& loader, SceneDef& scene,
                     std::vector<std::string>& errors, bool alone = false);

// The same for every TileMap among the scene's objects (a map that does not load is left to
// the TileMap field's own check).
void PlaceSceneMaps(SceneDef& scene, LevelLoader& loader, std::vector<std::string>& errors);

}  // namespace ek
