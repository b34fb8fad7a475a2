#pragma once
// Random input for `emberknight run --random-input SEED`: a player who does anything at all,
// for soak runs under the sanitizers. Every frame it may hold the stick another way, tap the
// jump, Enter or Escape key, press one of the HUD's bound buttons (attack, bow, spear, the
// elixirs, pause) or touch any button on the screen, menus and panels included, so it wanders
// through dialogs, shops, deaths, wins and scene loads; 5 s after it has left its own scene
// (won, given up, wandered into the menu) it loads that scene again. The same seed gives the
// same run.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/services/Input.h"

namespace ek {

class Engine;

class RandomInput {
 public:
  RandomInput(std::uint32_t seed, int homeScene) : _random(seed), _homeScene(homeScene) {}

  // Before a frame: this frame's input.
  void BeforeFrame(Engine& engine);
  // After it: the keys tapped go up again.
  void AfterFrame(Engine& engine);

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }
  void HoldStick(Engine& engine);
  void TapKey(Engine& engine);
  void PressBoundButton(Engine& engine);
  void TouchAnyButton(Engine& engine);
  void ComeHome(Engine& engine);

  std::mt19937 _random;
  int _homeScene = 0;
  long _framesAway = 0;
  std::vector<Key> _tapped;
};

// The memory the process holds (its resident set), in kB; 0 where the system does not tell.
long ResidentKilobytes();

}  // namespace ek
