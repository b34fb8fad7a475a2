#include "game/level/state/SaveKey.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace ek {

void SaveKey::Bind(ClassBuilder<SaveKey>& b) {
  b.field("_nameKey", &SaveKey::_nameKey);
  b.field("_obgect", &SaveKey::_obgect);
  b.field("_isOpen", &SaveKey::_isOpen);
}

void SaveKey::Start() {
  // Decided once per load: a key written later in this visit shows on the next load.
  if (_obgect && services().prefs().HasKey(_nameKey)) _obgect->SetActive(_isOpen);
}

EK_REGISTER(SaveKey)

}  // namespace ek
