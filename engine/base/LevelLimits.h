#pragma once
// What level data may hold. `check` and loading read every file through the same loader, so
// each limit below is enforced once, and a file past one is refused with the place it names.
// The limits keep every recursion of reading, checking, building and printing shallow, and
// every number inside what the engine and its physics can compute with.
#include <cstdint>

namespace ek::level {

// Any file of a data folder (scene, prefab, build order, map, tile set, template, controller,
// atlas, text table) is at most this long; a gzip-compressed map, unpacked, too. Only regular
// files are read: a link to a device or a pipe is refused, never read.
inline constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
// Arrays and objects inside each other in one file. An object with children takes two levels
// per generation, so this leaves room for kMaxObjectDepth with components and fields inside.
inline constexpr int kMaxValueDepth = 256;
// Scene objects inside each other, root = 1, counted through placed prefabs into their files.
inline constexpr int kMaxObjectDepth = 100;
// Prefab files read inside each other, through placements and template fields alike.
inline constexpr int kMaxPrefabDepth = 32;

// Positions and rotations (degrees) of objects: a level is far smaller, and Box2D loses
// precision long before.
inline constexpr double kMaxCoordinate = 1e5;
// Scales of objects: a collider scaled by this and sized by kMaxFieldNumber still has an area
// and an inertia that fit a float.
inline constexpr double kMaxScale = 1e3;
// Every number of a float or vector field (speeds, forces, sizes, seconds, offsets).
inline constexpr double kMaxFieldNumber = 1e5;

// ---- maps (.tmx, .tmj), their tile sets (.tsx, .tsj) and object templates (.tx, .tj) ----

// Any x, y, width, height, offset or polygon point of a map, in map pixels. A map of the
// largest tiles and the most of them still lies within this, and so do its colliders.
inline constexpr double kMaxMapCoordinate = 1e6;
// Parallax factors of layers and groups.
inline constexpr double kMaxParallax = 1e3;
// A picture side, tile side, margin, spacing or tile offset, in pixels.
inline constexpr int kMaxPictureSide = 1 << 14;
// Tile coordinates of layers and chunks, either way.
inline constexpr int kMaxTileCoordinate = 1 << 20;
// Tiles of one layer (2048 x 2048), and of all layers and chunks of a map together.
inline constexpr std::size_t kMaxLayerTiles = std::size_t{1} << 22;
inline constexpr std::size_t kMaxMapTiles = std::size_t{1} << 23;
// Bytes unpacked from a map's compressed layer data (zlib, gzip, zstd), all layers together:
// a layer of the largest size, compressed, unpacks to all of it.
inline constexpr std::size_t kMaxMapUnpackedBytes = std::size_t{16} << 20;
// Tile sets of a map, and the bytes of the map's files together (the map, its tile sets and
// templates, unpacked): a map naming one large tile set a thousand times reads it once.
inline constexpr std::size_t kMaxMapTileSets = 256;
inline constexpr std::size_t kMaxMapFilesBytes = std::size_t{64} << 20;
// Layers of a map, groups counted, and groups inside each other.
inline constexpr std::size_t kMaxMapLayers = 1024;
inline constexpr int kMaxGroupDepth = 32;
// Objects of one map, corners of one polygon or polyline.
inline constexpr std::size_t kMaxMapObjects = 16384;
inline constexpr std::size_t kMaxShapeCorners = 64;
// Collision shapes of one tile.
inline constexpr std::size_t kMaxShapesPerTile = 64;
// Collision shapes of the tiles of all tile sets of a map, and their corners (cutting them
// into convex pieces costs with the cube of a shape's corners).
inline constexpr std::size_t kMaxTileShapes = 4096;
inline constexpr std::size_t kMaxTileShapeCorners = 16384;
// Frames of one animated tile.
inline constexpr std::size_t kMaxTileFrames = 1024;
// Colliders one solid tile layer builds, after merging.
inline constexpr std::size_t kMaxLayerColliders = 65536;
// Scene objects the prefabs a map's objects place build together, and tiles of all the maps a
// scene's TileMaps name (each copy of a map holds its own tiles).
inline constexpr std::size_t kMaxMapBuiltObjects = 16384;
inline constexpr std::size_t kMaxMapBuiltTiles = kMaxMapTiles;

// ---- animation controllers (animations/*.json) ----------------------------------------

// Entries of any object of a controller file: states, parameters, clip sets and their clips.
inline constexpr std::size_t kMaxControllerObjectEntries = 256;
inline constexpr std::size_t kMaxControllerTransitions = 4096;
// Frames of one clip, ranges expanded.
inline constexpr std::size_t kMaxClipFrames = 4096;
// Frames per second of a clip.
inline constexpr double kMinClipFps = 0.01, kMaxClipFps = 1000;
// Seconds: a clip's length, its events' and keys' times.
inline constexpr double kMaxClipSeconds = 3600;

// ---- sprite atlases (sprites/*.json) -----------------------------------------------------

inline constexpr std::size_t kMaxAtlasFrames = 65536;

// ---- names and texts -----------------------------------------------------------------------

// A sprite frame, state, parameter, clip set or text identifier.
inline constexpr std::size_t kMaxNameBytes = 256;
// One text of a language table: a page of dialogue, not a book.
inline constexpr std::size_t kMaxTextBytes = 4096;
inline constexpr std::size_t kMaxTableTexts = 16384;

// ---- the build order (build.json) --------------------------------------------------------

inline constexpr std::size_t kMaxBuildScenes = 1024;

}  // namespace ek::level
