/*
 * Stores the current scene's build index under "Level" when LevelSave is called on a story level,
 * using the preference store as the only record of progress.
 */
#include "game/flow/SaveLevel.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace ek {

void SaveLevel::Bind(ClassBuilder<SaveLevel>& b) {
  b.field("_storyLevel", &SaveLevel::_storyLevel);
  b.op("LevelSave", &SaveLevel::LevelSave);
}

void SaveLevel::Start() { Instance = this; }

void SaveLevel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SaveLevel::LevelSave() {
  if (!_storyLevel) return;
  PreferenceStore& prefs = services().prefs();
  const int level = scene().buildIndex();
  // With 5 stored, finishing level 3 stops here. HasKey lets a first finish be written whatever
  // its index.
  if (prefs.HasKey(Level) && prefs.GetInt(Level) >= level) return;  // replaying never lowers it
  prefs.SetInt(Level, level);
}

EK_REGISTER(SaveLevel)

}  // namespace ek
