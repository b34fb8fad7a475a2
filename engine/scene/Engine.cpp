#include "engine/scene/Engine.h"

#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

Engine::Engine() : _scenes(*this) {}

Engine::~Engine() = default;

PreferenceStore& Engine::prefs() {
  if (!_prefs) _prefs = PreferenceStore::Open(":memory:");
  return *_prefs;
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  _prefs = std::move(store);
  if (_prefs) _prefs->onNotice = [this](const std::string& text) { notice.Show(text); };
}

void Engine::Frame(float realSeconds) {
  time.unscaledDeltaTime = realSeconds;
  notice.Advance(realSeconds);
  time.deltaTime = realSeconds * time.timeScale;
  time.time += time.deltaTime;
  ++time.frameCount;

  if (Scene* scene = _scenes.active()) {
    scene->FlushStarts();
    _accumulator += time.deltaTime;
    const float frameDelta = time.deltaTime;
    // The tolerance keeps 1/60-second frames from losing a step to rounding.
    while (_accumulator + 1e-7 >= Time::kFixedStep) {
      _accumulator -= Time::kFixedStep;
      time.inFixedStep = true;
      time.deltaTime = Time::kFixedStep;
      scene->FixedStep(Time::kFixedStep);
      time.inFixedStep = false;
      time.deltaTime = frameDelta;
    }
    scene->UpdateAll();
    scene->RunDue();
    scene->LateUpdateAll();
    scene->SweepDestroyed();
  }
  _scenes.Tick();
  input.EndFrame();
  RetryUnsavedValues(realSeconds);
}

// Values the disk refused wait in the store until a write or a flush takes them; a game that
// writes nothing for a while still saves them soon after room comes back.
void Engine::RetryUnsavedValues(float realSeconds) {
  constexpr float kRetrySeconds = 5;
  if (!_prefs || !_prefs->hasUnsavedValues()) {
    _sinceSaveRetry = 0;
    return;
  }
  _sinceSaveRetry += realSeconds;
  if (_sinceSaveRetry < kRetrySeconds) return;
  _sinceSaveRetry = 0;
  _prefs->Flush();
}

}  // namespace ek
