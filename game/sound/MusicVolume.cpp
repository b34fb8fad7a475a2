/*
 * Sets an audio source to the saved music volume in Start and subscribes to nothing, so later
 * changes of the control do not reach it.
 */
#include "game/sound/MusicVolume.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/sound/SoundManager.h"

namespace ek {

void MusicVolume::Bind(ClassBuilder<MusicVolume>& b) {
  b.state("_audioSource", &MusicVolume::_audioSource);
  b.state("_soundValue", &MusicVolume::_soundValue);
}

void MusicVolume::Start() {
  _audioSource = GetComponent<AudioSource>();
  if (_audioSource) _audioSource->SetMusic(true);  // heard at the music step, not the effects'
  // Must come after the source is found, or the volume would not be set.
  ChangeValue();
}

void MusicVolume::ChangeValue() {
  _soundValue = services().prefs().GetInt(Music);
  // A saved step of 7 gives a volume of 0.7.
  if (_audioSource) _audioSource->SetVolume(SoundManager::VolumeFor(_soundValue));
}

EK_REGISTER(MusicVolume)

}  // namespace ek
