#pragma once
// What a run of the game's own binary left behind: its exit code and what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ek::test {

struct CommandResult {
  int code = -1;
  std::string out, err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command line whose output goes to the two files named, and reads them back.
inline CommandResult RunCapturing(const std::string& command, const std::string& outPath,
                                  const std::string& errPath) {
  const int status = std::system((command + " >'" + outPath + "' 2>'" + errPath + "'").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(outPath), Slurp(errPath)};
}

}  // namespace ek::test
