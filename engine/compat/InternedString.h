#pragma once
// Interned strings: each distinct text kept once for the program's life, for the few texts
// that thousands of objects carry (tags, sound clips, material names). Equal texts are the
// same address, and a holder keeps one pointer instead of a string of its own.
#include <string>
#include <string_view>

namespace ek {

const std::string& Interned(std::string_view text);
// The kept copy of `text`, or null when it was never interned.
const std::string* FindInterned(std::string_view text);

}  // namespace ek
