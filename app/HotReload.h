#pragma once
// HotReload: in `play --dev`, a saved change to the data folder (a scene, a prefab, a map or
// tile set, an animation controller, a sprite sheet, a text table) is seen within a second.
// The data folder is checked as `check` checks it: when it passes, the running scene is built
// again from the files and the knight keeps his place, facing and health (the saved values
// are the store's and stay as they are); when it does not, the old level plays on and
// check's message stays on screen until a later save mends the files.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ek {

class Engine;
class FileWatcher;

class HotReload {
 public:
  HotReload(Engine& engine, std::unique_ptr<FileWatcher> watcher);
  ~HotReload();

  // Once a frame, before it runs: looks at what was saved and rebuilds when it is time.
  void BeforeFrame();
  // Once a frame, after it runs: after the rebuilt scene's first frame the knight gets his
  // health back.
  void AfterFrame();
  // True once after a sprite sheet changed.
  bool TakeSpritesChanged();

  // Checks the folder and rebuilds the running scene now; false when check refused it
  // (refusal() then holds its message) or the scene could not be built.
  bool Reload();
  const std::string& refusal() const { return _refusal; }
  int reloads() const { return _reloads; }

  // Whether a changed file (relative to the data folder) is one the game reads.
  static bool Matters(const std::string& path);

 private:
  struct Knight;
  void ShowRefusal(const std::string& message);

  Engine& _engine;
  std::unique_ptr<FileWatcher> _watcher;
  // Editors save in several steps: the rebuild waits until the files have been still a moment.
  std::chrono::steady_clock::time_point _due{};
  bool _waiting = false;
  bool _spritesTouched = false;
  bool _spritesChanged = false;
  std::string _refusal;
  int _pendingHealth = -1;  // given back after the rebuilt scene's first frame
  int _reloads = 0;
};

}  // namespace ek
