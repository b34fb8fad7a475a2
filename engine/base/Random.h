#pragma once
// Uniform random numbers, seeded: headless runs are repeatable.
#include <cstdint>
#include <random>

namespace ek {

class Random {
 public:
  explicit Random(std::uint32_t seed = 20261223u) : _gen(seed) {}
  void Seed(std::uint32_t seed) { _gen.seed(seed); }
  // A float in [min, max].
  float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(_gen);
  }
  // An int in [min, max): the upper bound is excluded, as for picking an index.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(_gen);
  }
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 _gen;
};

}  // namespace ek
