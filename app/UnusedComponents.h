#pragma once
// Which registered components the game never puts in front of a player: a class that no scene
// of the build order places, directly, through a prefab placed or spawned from a template, or
// through a prefab a scene's map places. Abstract bases are left out (nothing places them).
#include <iosfwd>
#include <string>
#include <vector>

namespace ek {

class LevelLoader;

// The names of the unused classes, sorted; problems reading the scenes go to `errors`.
std::vector<std::string> UnusedComponents(LevelLoader& loader, const std::vector<std::string>& buildOrder,
                                          std::vector<std::string>& errors);

// `emberknight check`'s report of them, after its problems: one line per class. Not a problem
// of any file, so it fails nothing (a component written but not yet placed); a folder without
// a build order gives no lines.
void PrintUnusedComponents(const std::string& dataDir, std::ostream& out);

}  // namespace ek
