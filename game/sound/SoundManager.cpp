/*
 * Turns button presses into a saved volume step and passes it on to the sections, the number
 * label, Hear and the subscribers of ChangeSoundValue. Awake loads and applies the step without
 * raising the event; UpVolum and DownVolum stop at the ends of the range and otherwise finish in
 * Changed.
 */
#include "game/sound/SoundManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ek {

void SoundManager::Bind(ClassBuilder<SoundManager>& b) {
  b.field("_sections", &SoundManager::_sections);
  b.field("_nameSaveKey", &SoundManager::_nameSaveKey);
  b.field("_valueText", &SoundManager::_valueText);
  b.state("_currentValue", &SoundManager::_currentValue);
  b.op("UpVolum", &SoundManager::UpVolum);
  b.op("DownVolum", &SoundManager::DownVolum);
}

void SoundManager::Awake() {
  PreferenceStore& prefs = services().prefs();
  // Stores the default on first use, so other readers of the key find 5 there.
  if (!prefs.HasKey(_nameSaveKey)) prefs.SetInt(_nameSaveKey, DefaultValue);
  _currentValue = prefs.GetInt(_nameSaveKey);
  ChangeSection();
  Hear(VolumeFor(_currentValue));
}

void SoundManager::SaveMusicValue() { services().prefs().SetInt(_nameSaveKey, _currentValue); }

void SoundManager::ChangeSection() {
  // At step 3, sections 0, 1 and 2 are lit and the rest are off.
  for (std::size_t i = 0; i < _sections.size(); ++i)
    if (_sections[i]) _sections[i]->gameObject().SetActive(static_cast<int>(i) < _currentValue);
  if (_valueText) _valueText->SetText(std::to_string(_currentValue));
}

void SoundManager::UpVolum() {
  if (_currentValue > MaxValue - 1) return;
  ++_currentValue;
  Changed();
}

void SoundManager::DownVolum() {
  if (_currentValue <= 0) return;
  --_currentValue;
  Changed();
}

void SoundManager::Changed() {
  ChangeSection();
  // Saved before the event goes out, because MusicVolum's handler reads the store and would
  // otherwise pick up the old step.
  SaveMusicValue();
  Hear(VolumeFor(_currentValue));
  ChangeSoundValue.Raise();
}

EK_REGISTER(SoundManager)

}  // namespace ek
