#pragma once
// A data folder as one text, the form the level fuzzer reads and writes its inputs in: the
// scene first, then each other file after a line that names it.
//
//   {"name": "Fuzz", "objects": [{"prefab": "prefabs/a.json"}]}
//   === prefabs/a.json
//   {"name": "A", "components": [{"type": "TileMap", "map": "maps/a.tmj"}]}
//   === maps/a.tmj
//   ...
//
// So one input reaches what only several files can: prefabs placing prefabs, cycles, chains,
// templates, maps with their tile sets and templates, the animations, atlases and texts a
// scene uses, the build order. A section is kept when it names a file a data folder holds
// (see IsDataFileName); others are dropped, as are sections past kMaxFiles.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ek::fuzz {

inline constexpr std::size_t kMaxFiles = 64;
inline constexpr std::string_view kSectionMark = "=== ";

struct FuzzFolder {
  std::string scene;
  std::vector<std::pair<std::string, std::string>> files;  // path in the data folder, text
};

FuzzFolder SplitFolder(std::string_view input);
std::string JoinFolder(const FuzzFolder& folder);
// "build.json", or FOLDER/NAME.EXT (NAME of letters, digits, - and _) for prefabs, animations,
// sprites and texts in ".json", and maps in ".tmx", ".tmj", ".tsx", ".tsj", ".tx" or ".tj".
bool IsDataFileName(std::string_view path);

}  // namespace ek::fuzz
