#pragma once
// A data folder as one text, the form the level fuzzer reads and writes its inputs in: the
// scene first, then each prefab file after a line that names it.
//
//   {"name": "Fuzz", "objects": [{"prefab": "prefabs/a.json"}]}
//   === prefabs/a.json
//   {"name": "A", "children": [{"prefab": "prefabs/b.json"}]}
//   === prefabs/b.json
//   ...
//
// So one input reaches what only several files can: prefabs placing prefabs, cycles, chains,
// templates. A section whose name is not "prefabs/NAME.json" (letters, digits, - and _) is
// dropped, as are sections past kMaxPrefabs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ek::fuzz {

inline constexpr std::size_t kMaxPrefabs = 64;
inline constexpr std::string_view kSectionMark = "=== ";

struct FuzzFolder {
  std::string scene;
  std::vector<std::pair<std::string, std::string>> prefabs;  // path in the data folder, text
};

FuzzFolder SplitFolder(std::string_view input);
std::string JoinFolder(const FuzzFolder& folder);
bool IsPrefabName(std::string_view path);

}  // namespace ek::fuzz
