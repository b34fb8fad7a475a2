/*
 * Keeps one scene active and replaces it either at once or over several ticks. Both ways of
 * loading have the source prepare the scene, then go through Activate, which builds the new scene
 * before letting the old one go. A failure up to that point leaves the running scene in place and
 * reports its message through the last error and the callback.
 */
#include "engine/scene/SceneManager.h"

#include <cstdio>

#include "engine/scene/Scene.h"

namespace ek {

SceneManager::SceneManager(Services& services) : _services(services) {}
SceneManager::~SceneManager() { _active.reset(); }

void SceneManager::SetSource(std::unique_ptr<SceneSource> source) { _source = std::move(source); }
int SceneManager::sceneCount() const { return _source ? _source->SceneCount() : 0; }
int SceneManager::activeBuildIndex() const { return _active ? _active->buildIndex() : -1; }

bool SceneManager::LoadScene(int buildIndex, std::string* error) {
  std::string message;
  std::unique_ptr<PreparedScene> prepared;
  if (!_source) message = "no scenes: the build order is empty";
  else if (buildIndex < 0 || buildIndex >= _source->SceneCount())
    message = "no scene with build index " + std::to_string(buildIndex) + " (the build order has " +
              std::to_string(_source->SceneCount()) + ")";
  else prepared = _source->Prepare(buildIndex, &message);
  if (prepared && Activate(buildIndex, *prepared, &message)) return true;
  _lastError = message;
  if (error) *error = message;
  if (onRefused) onRefused(message);
  return false;
}

Scene& SceneManager::Adopt(std::unique_ptr<Scene> scene) {
  _active.reset();
  _active = std::move(scene);
  _active->_manager = this;
  _active->Begin();
  return *_active;
}

// Dropping what an earlier request had prepared keeps Tick from building that scene under the new
// index.
std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  _pending = std::make_shared<AsyncLoad>();
  _pending->buildIndex = buildIndex;
  _prepared.reset();
  return _pending;
}

// Preparing and activating take separate calls: the first stops at 0.9 and a later one activates,
// so even a load free to activate needs two.
void SceneManager::Tick() {
  if (!_pending) return;
  // This copy keeps the load alive once _pending is cleared, below or in Refuse.
  std::shared_ptr<AsyncLoad> load = _pending;
  if (!_prepared) {
    std::string error;
    if (!_source || load->buildIndex < 0 || load->buildIndex >= _source->SceneCount()) {
      Refuse(*load, "no scene with build index " + std::to_string(load->buildIndex));
      return;
    }
    _prepared = _source->Prepare(load->buildIndex, &error);
    if (!_prepared) {
      Refuse(*load, error);
      return;
    }
    load->progress = 0.9f;
    return;  // the new scene takes over at the end of a later frame
  }
  if (!load->allowSceneActivation) return;
  std::string error;
  std::unique_ptr<PreparedScene> prepared = std::move(_prepared);
  // Cleared before Activate, so that a load requested while the new scene begins stays pending.
  _pending.reset();
  if (!Activate(load->buildIndex, *prepared, &error)) {
    Refuse(*load, error);
    return;
  }
  load->progress = 1.0f;
  load->isDone = true;
}

void SceneManager::Refuse(AsyncLoad& load, const std::string& error) {
  load.failed = true;
  load.error = error;
  _lastError = error;
  _pending.reset();
  _prepared.reset();
  std::fprintf(stderr, "scene refused: %s\n", error.c_str());
  if (onRefused) onRefused(error);
}

bool SceneManager::Activate(int buildIndex, const PreparedScene& prepared, std::string* error) {
  std::unique_ptr<Scene> next = prepared.Build(_services, buildIndex, error);
  if (!next) return false;
  _active.reset();  // the old scene's objects leave first
  _active = std::move(next);
  // Set before Begin, so components can reach the manager from their first moments.
  _active->_manager = this;
  _active->Begin();
  return true;
}

}  // namespace ek
