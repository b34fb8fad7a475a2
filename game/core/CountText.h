#pragma once
// The "{0} / {1}" line that shop items and task lines show: 2 / 5, a space on each side.
#include <string>

namespace ek {

inline std::string CountOfMax(int count, int maximum) {
  return std::to_string(count) + " / " + std::to_string(maximum);
}

}  // namespace ek
