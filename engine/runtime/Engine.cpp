#include "engine/runtime/Engine.h"

#include "engine/scene/Scene.h"
#include "engine/services/AudioBackend.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/AdvertCard.h"

namespace ek {

Engine::Engine() : _scenes(*this) {
  adverts.onShow = [this] { ShowAdvertCard(); };
  adverts.onClose = [this] { CloseAdvertCard(); };
}

Engine::~Engine() = default;

void Engine::ShowAdvertCard() {
  Scene* scene = _scenes.active();
  if (!scene) {  // nowhere to show it: the game must not wait for a card nobody sees
    adverts.Close();
    return;
  }
  GameObject& card = BuildAdvertCard(*scene, adverts);
  _advertCard = &card;
  _advertCardAlive = card.Watch();
  if (audio) audio->SetMasterVolume(0);
}

void Engine::CloseAdvertCard() {
  if (_advertCardAlive.alive()) _advertCard->scene().Destroy(*_advertCard);
  _advertCard = nullptr;
  _advertCardAlive = {};
  if (audio) audio->SetMasterVolume(listenerVolume);
}

void Engine::Frame(float realSeconds) {
  adverts.Tick(realSeconds);
  if (adverts.showing()) {
    // Keys and pads close the card as its button does: nothing else answers under it.
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Submit) || input.GetKeyDown(Key::Escape))
      adverts.Close();
    input.EndFrame();
    return;
  }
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
  PreferenceStore* store = openStore();
  if (!store || !store->hasUnsavedValues()) {
    _sinceSaveRetry = 0;
    return;
  }
  _sinceSaveRetry += realSeconds;
  if (_sinceSaveRetry < kRetrySeconds) return;
  _sinceSaveRetry = 0;
  store->Flush();
}

}  // namespace ek
