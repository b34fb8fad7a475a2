/*
 * Swaps the clip on the AudioSource of its own object. Start publishes the component through
 * Instance and finds the source, which ChangeSound needs.
 */
#include "game/sound/ChangeGameSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace ek {

void ChangeGameSound::Bind(ClassBuilder<ChangeGameSound>& b) {
  b.field("_clip", &ChangeGameSound::_clip);
  b.state("_audioSource", &ChangeGameSound::_audioSource);
  b.op("ChangeSound", &ChangeGameSound::ChangeSound);
}

void ChangeGameSound::Start() {
  Instance = this;
  _audioSource = GetComponent<AudioSource>();
}

void ChangeGameSound::OnDestroy() {
  // Another instance may have taken the slot since, and it must stay.
  if (Instance == this) Instance = nullptr;
}

void ChangeGameSound::ChangeSound(int number) {
  // The size is cast so that both sides of the comparison are signed.
  if (!_audioSource || number < 0 || number >= static_cast<int>(_clip.size())) return;
  _audioSource->Stop();
  _audioSource->SetLoop(false);
  _audioSource->SetClip(_clip[static_cast<std::size_t>(number)]);
  _audioSource->Play();
}

EK_REGISTER(ChangeGameSound)

}  // namespace ek
