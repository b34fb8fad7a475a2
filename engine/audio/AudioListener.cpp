/*
 * Stores the clamped volume on the engine, then hands it to the audio backend if there is one.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/backend/AudioBackend.h"
#include "engine/scene/Engine.h"

namespace ek {

void AudioListener::SetVolume(Engine& engine, float volume) {
  // NaN fails the comparison and becomes 0.
  engine.listenerVolume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  if (engine.audio) engine.audio->SetMasterVolume(engine.listenerVolume);
}

float AudioListener::GetVolume(const Engine& engine) { return engine.listenerVolume; }

}  // namespace ek
