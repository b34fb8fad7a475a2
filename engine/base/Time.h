#pragma once
// The engine's clocks. Game time is in seconds since the game started, scaled by the time
// scale; frame time is the scaled length of the current frame (the physics step length while
// the physics steps run).
#include <cstdint>

namespace ek {

struct Time {
  static constexpr float kFixedStep = 0.02f;  // seconds per physics step

  double time = 0;             // game time, seconds
  float deltaTime = 0;         // frame time, seconds (kFixedStep inside a physics step)
  float unscaledDeltaTime = 0; // the real length of the frame
  float timeScale = 1;         // 0 stops game time; the game sets it back to 1 on a scene load
  std::int64_t frameCount = 0; // frames run since the game started
  bool inFixedStep = false;    // true while FixedUpdate and the physics step run
};

}  // namespace ek
