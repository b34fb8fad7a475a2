#pragma once
// `emberknight run`: a headless, deterministic run. Every frame is exactly 1/60 s of game time;
// the scene with the given build index is loaded, the script runs, then `seconds` more pass,
// and the preference store is flushed at the end.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace ek {

struct RunOptions {
  int scene = 0;
  std::string script;      // "" for none
  double seconds = 0;
  std::string prefs;       // the preference store's file; "" for a fresh one in memory
  std::string data;        // the data folder
  std::string screenshot;  // "" for none
  bool overlay = false;    // screenshots show the debug overlay
  // After the script, the `seconds` are played by random input from this seed (RandomInput.h),
  // and every minute of game time a line tells the memory the process holds.
  std::optional<std::uint32_t> randomSeed;
};

// Exit codes: 0 success; 1 a failed expectation or a refused scene; 2 a wrong value.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ek
