#pragma once
// The `emberknight` command line:
//   emberknight                         play from the menu in a window
//   emberknight play --scene N          start at build index N
//   emberknight run --scene N [--script FILE] [--seconds S] [--prefs PATH] [--data DIR]
//                   [--screenshot OUT.png]   headless and deterministic
//   emberknight check [--data DIR]      validate every scene, prefab and animation file
// Exit codes: 0 success; 1 a failed expectation or a refused scene; 2 a wrong command line.
#include <iosfwd>

namespace ek {

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ek
