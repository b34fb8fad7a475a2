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
}

}  // namespace ek
