#pragma once
// Reading a file of the data folder within the limits every reader keeps (LevelLimits.h):
// scenes, prefabs, maps, controllers and text tables all come in through here.
#include <string>
#include <string_view>

#include "engine/base/LevelLimits.h"

namespace ek::level {

// Reads a level file of the data folder whole; false with `error` saying why (missing, too
// large). One reader for loading and `check`, so both refuse the same files.
bool ReadLevelFile(const std::string& fullPath, std::string& text, std::string& error);
// Whether the arrays and objects of a JSON text nest at most `maxDepth` levels deep, seen by a
// scan of its brackets (strings skipped) without parsing it: readers that copy, print or free
// values recursively look first. "" when they do, else "values nested deeper than N levels,
// inside "key" / "key"" naming where.
std::string NestingProblem(std::string_view text, int maxDepth = kMaxValueDepth);

}  // namespace ek::level
