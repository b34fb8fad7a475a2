#pragma once
// `emberknight check`: validates every scene, prefab and animation file of a data folder and
// prints one line per problem.
#include <iosfwd>
#include <string>

namespace ek {

// 0 when every file is clean, 1 when any has a problem, 2 when the folder does not exist.
int CheckData(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace ek
