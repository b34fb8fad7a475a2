/*
 * Clamps and stores the two global volumes on the services, then passes a change on: the listener
 * volume to the backend if there is one, the effects volume through the scene's sources.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioBackend.h"
#include "engine/services/Services.h"

namespace ek {

namespace {
float Clamped(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }  // NaN is silence
}  // namespace

void AudioListener::SetVolume(Services& services, float volume) {
  services.listenerVolume = Clamped(volume);
  if (services.audio) services.audio->SetMasterVolume(services.listenerVolume);
}

float AudioListener::GetVolume(const Services& services) { return services.listenerVolume; }

void AudioListener::SetEffectsVolume(Scene& scene, float volume) {
  scene.services().effectsVolume = Clamped(volume);
  // Setting a source to its own volume makes one that holds a voice send it again, scaled by the
  // effects volume, so the new value must be stored first.
  for (AudioSource* source : scene.FindObjectsOfType<AudioSource>()) source->SetVolume(source->volume());
}

float AudioListener::GetEffectsVolume(const Services& services) { return services.effectsVolume; }

}  // namespace ek
