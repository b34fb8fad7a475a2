#pragma once
// What level data may hold. `check` and loading read every file through the same loader, so
// each limit below is enforced once, and a file past one is refused with the place it names.
// The limits keep every recursion of reading, checking, building and printing shallow, and
// every number inside what the engine and its physics can compute with.
#include <cstdint>

namespace ek::level {

// A level file (scene, prefab, build order) is at most this long.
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

}  // namespace ek::level
