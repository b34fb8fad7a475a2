/*
 * Keeps an audio source at the saved music volume by listening to a MusicManager while enabled.
 * The event carries no value, so the handler reads the step from the store.
 */
#include "game/sound/MusicVolum.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/sound/MusicManager.h"

namespace ek {

void MusicVolum::Bind(ClassBuilder<MusicVolum>& b) {
  b.field("_musicManager", &MusicVolum::_musicManager);
  b.state("_audioSource", &MusicVolum::_audioSource);
  b.state("_soundValue", &MusicVolum::_soundValue);
}

void MusicVolum::OnEnable() {
  if (!_musicManager) return;
  _musicManager->ChangeSoundValue.Subscribe(this, &MusicVolum::ChangeValue);
  // Held weakly so that OnDisable can tell whether the manager still exists.
  _subscribed = _musicManager;
}

void MusicVolum::Start() {
  _audioSource = GetComponent<AudioSource>();
  if (_audioSource) _audioSource->SetMusic(true);  // heard at the music step, not the effects'
  // The event reports later changes only, so the saved step is applied once here.
  ChangeValue();
}

void MusicVolum::OnDisable() {
  if (MusicManager* manager = _subscribed.get()) manager->ChangeSoundValue.Unsubscribe(this, &MusicVolum::ChangeValue);
  _subscribed.Reset(nullptr);
}

// Always the music key, whatever key the control saves under.
void MusicVolum::ChangeValue() {
  _soundValue = services().prefs().GetInt(Music);
  // A change that arrives before Start finds no source yet; Start then applies it.
  if (_audioSource) _audioSource->SetVolume(SoundManager::VolumeFor(_soundValue));
}

EK_REGISTER(MusicVolum)

}  // namespace ek
