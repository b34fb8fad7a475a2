#pragma once
// The debug log. Lines go to standard output and are kept, so tests can read them.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ek {

class Log {
 public:
  void Debug(std::string_view line) {
    if (echo) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    lines.emplace_back(line);
  }
  bool echo = true;
  std::vector<std::string> lines;
};

}  // namespace ek
