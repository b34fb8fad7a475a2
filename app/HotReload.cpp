/*
 * Rebuilds the running scene when files of the data folder change. BeforeFrame collects changes
 * from the watcher and calls Reload once they have settled; Reload checks the folder, swaps the
 * scene source and loads the same build index again. The knight's place is put back at once, but
 * his health waits in _pendingHealth for AfterFrame, so the two hooks must surround the same
 * frame. A change of sprites is passed on through two flags until TakeSpritesChanged collects it.
 */
#include "app/HotReload.h"

#include <iostream>
#include <sstream>
#include <utility>

#include "app/DataCheck.h"
#include "app/Startup.h"
#include "engine/anim/AnimatorController.h"
#include "engine/backend/FileWatcher.h"
#include "engine/data/DataSceneSource.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/player/Player.h"

namespace ek {

namespace {

constexpr auto kSettle = std::chrono::milliseconds(150);
constexpr float kUntilMended = 1e9f;  // seconds: the message stays until a save mends the files
constexpr int kShownProblems = 2;     // lines of check's message the band holds; the terminal has all

// The first lines of check's output, as the screen shows them.
std::string Shortened(const std::string& problems) {
  std::istringstream in(problems);
  std::string line, shown;
  int lines = 0, more = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // Empty lines are skipped before counting. A refusal's heading takes one of the two places:
    // with three problems of one line each, the band shows the heading, the first problem and "...
    // and 2 more".
    if (lines++ < kShownProblems) shown += (shown.empty() ? "" : "\n") + line;
    else ++more;
  }
  if (more > 0) shown += "\n... and " + std::to_string(more) + " more (see the terminal)";
  return shown;
}

}  // namespace

// What survives a rebuild, copied out as plain values because the Player they come from belongs to
// the scene being replaced. `found` stays false without a scene or a player.
struct HotReload::Knight {
  bool found = false;
  Vec3 position, euler;
  int health = 0;

  static Knight Of(const Scene* scene) {
    Knight k;
    const Player* p = scene ? scene->FindObjectOfType<Player>() : nullptr;
    if (!p) return k;
    k.found = true;
    k.position = p->transform().position();
    k.euler = p->transform().eulerAngles();
    k.health = p->currentHealth();
    return k;
  }
};

HotReload::HotReload(Engine& engine, std::unique_ptr<FileWatcher> watcher)
    : _engine(engine), _watcher(std::move(watcher)) {}

// Defined here, where FileWatcher is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
HotReload::~HotReload() = default;

bool HotReload::Matters(const std::string& path) {
  if (path == "build.json") return true;
  const auto slash = path.find('/');
  const auto dot = path.rfind('.');
  // The folder ends at the first slash and the extension starts at the last dot. "scenes/a.json"
  // gives "scenes" and ".json"; "a.b/c" is turned away because its dot lies in the folder name.
  if (slash == std::string::npos || dot == std::string::npos || dot < slash) return false;
  const std::string folder = path.substr(0, slash), ext = path.substr(dot);
  const bool known = folder == "scenes" || folder == "prefabs" || folder == "maps" || folder == "animations" ||
                     folder == "sprites" || folder == "texts";
  const bool data = ext == ".json" || ext == ".tmx" || ext == ".tmj" || ext == ".tsx" || ext == ".tsj" || ext == ".png";
  return known && data;
}

void HotReload::BeforeFrame() {
  const auto now = std::chrono::steady_clock::now();
  if (_watcher) {
    for (const std::string& path : _watcher->Changed()) {
      if (!Matters(path)) continue;
      _waiting = true;
      // Every further change moves the deadline: saves seen at 0 ms and 100 ms lead to a reload on
      // the first frame at or after 250 ms.
      _due = now + kSettle;
      if (path.rfind("sprites/", 0) == 0) _spritesTouched = true;
    }
  }
  if (_waiting && now >= _due) {
    // Cleared before the attempt, so a refused change is not checked again every frame but waits
    // for the next save.
    _waiting = false;
    Reload();
  }
}

void HotReload::AfterFrame() {
  if (_pendingHealth < 0) return;  // else the rebuilt knight's Start has run: full health
  if (Scene* scene = _engine.activeScene())
    if (Player* knight = scene->FindObjectOfType<Player>()) knight->RestoreHealth(_pendingHealth);
  // Cleared even when no player was found, so an old value cannot reach a later scene.
  _pendingHealth = -1;
}

bool HotReload::TakeSpritesChanged() { return std::exchange(_spritesChanged, false); }

void HotReload::ShowRefusal(const std::string& message) {
  _refusal = message;
  std::cerr << message << "\n";
  _engine.notice.Show(Shortened(message), kUntilMended);
}

bool HotReload::Reload() {
  std::ostringstream problems, summary;
  // The check comes before anything in the engine is touched, which is what lets the old level
  // play on after a refusal.
  if (CheckData(_engine.dataDir, problems, summary) != 0) {
    ShowRefusal("check refused the change; the level plays on as it was:\n" + problems.str());
    return false;
  }
  const int index = _engine.scenes().activeBuildIndex();
  std::string error;
  auto source = OpenScenes(_engine.dataDir, index, &error);
  if (!source) {
    ShowRefusal("the change leaves no scene to play: " + error);
    return false;
  }
  // Only an outstanding refusal is wiped from the screen; a reload without one leaves any other
  // notice alone.
  if (!_refusal.empty()) _engine.notice.Show("", 0);  // mended
  _refusal.clear();
  const Knight knight = Knight::Of(_engine.activeScene());
  ClearControllerCache();
  _engine.localization().ForgetTable();
  // _spritesTouched is consumed only after the check has passed, so a sprite saved along with a
  // broken file still counts when a later save mends it. The "or" keeps a change that has not been
  // collected yet.
  _spritesChanged = _spritesChanged || std::exchange(_spritesTouched, false);
  _engine.scenes().SetSource(std::move(source));
  if (!_engine.scenes().LoadScene(index, &error)) {
    ShowRefusal("the scene could not be built again:\n" + error);
    return false;
  }
  if (knight.found)
    if (Player* p = _engine.activeScene()->FindObjectOfType<Player>()) {
      // Place and facing can be set right away, but the new knight's Start, which runs in the
      // coming frame, sets full health, so health is only noted here for AfterFrame.
      p->transform().SetPosition(knight.position);
      p->transform().SetEulerAngles(knight.euler);
      _pendingHealth = knight.health;
    }
  ++_reloads;
  std::cerr << "reloaded scene " << index << "\n";
  return true;
}

}  // namespace ek
