#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/backend/AudioBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {

namespace {
float Clamped(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }  // NaN is silence
}  // namespace

void AudioListener::SetVolume(Engine& engine, float volume) {
  engine.listenerVolume = Clamped(volume);
  if (engine.audio) engine.audio->SetMasterVolume(engine.listenerVolume);
}

float AudioListener::GetVolume(const Engine& engine) { return engine.listenerVolume; }

void AudioListener::SetEffectsVolume(Engine& engine, float volume) {
  engine.effectsVolume = Clamped(volume);
  if (Scene* scene = engine.activeScene())
    for (AudioSource* source : scene->FindObjectsOfType<AudioSource>()) source->SetVolume(source->volume());
}

float AudioListener::GetEffectsVolume(const Engine& engine) { return engine.effectsVolume; }

}  // namespace ek
