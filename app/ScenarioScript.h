#pragma once
// ScenarioScript: the scripts that drive headless runs. One command a line, `#` starts a
// comment (at the start of a token), a token with spaces is written in double quotes:
//
//   wait 1.5                       frames 10              axis 1 0          key space
//   press @Menu/Play               call @Player#Player TakeDamage 10
//   set pref Coins 100             set prefs Coins 60 Sword 1 (one step: both or neither)
//   say "got here"                 load 1
//   expect pref Coins == 100       expect pref Level absent
//   expect field @Player#Player _health <= 90
//   expect active @HUD/Panel true  expect text @HUD/Coins "12"
//   expect pos @Player 3 1 0.1     expect scene 1         dump
//   teleport @Player 12 3          print pos @Player      print field @Player#Player _currentHealth
//   screenshot shots/gate.png      (the frame as it is now, relative to the working folder)
//
// The whole script is parsed before anything runs: a malformed line is reported with its
// number and nothing runs. A failed expectation stops the run.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/services/Input.h"

namespace ek {

class DebugOverlay;
class Engine;

class ScenarioScript {
 public:
  struct Line {
    int number = 0;
    std::string text;
    std::vector<std::string> tokens;
    std::vector<bool> quoted;  // per token: written in double quotes (a text, never a number)
  };

  // False with `error` ("script line 3: \"wiat 1\": unknown command \"wiat\"") when a line is
  // malformed.
  bool Parse(const std::string& text, std::string* error);
  bool ParseFile(const std::string& path, std::string* error);

  // Runs every line on `engine`, one frame being exactly 1/60 s. Returns 0, or 1 with `failure`
  // naming the line and what was found instead. `out` receives dumps.
  int Run(Engine& engine, std::ostream& out, std::string* failure) const;

  const std::vector<Line>& lines() const { return _lines; }

  // Called after every frame the script plays, when set (a benchmark draws each one).
  std::function<void()> afterFrame;
  // Drawn over every `screenshot` the script takes, when set (`run --overlay`).
  const DebugOverlay* overlay = nullptr;

  // The keys `key NAME` presses, by name ("space", "attack", "enter", ...).
  static const std::map<std::string, Key>& KeyNames();

  static constexpr float kFrame = 1.0f / 60.0f;
  // Whole frames for `seconds` of game time at 60 frames a second.
  static long FramesFor(double seconds);

 private:
  std::vector<Line> _lines;
};

}  // namespace ek
