/*
 * KeyDestroy empties the whole preference store, after which SaveKey components find no key and
 * leave their objects as placed.
 */
#include "game/level/state/DestroyKey.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace ek {

void DestroyKey::Bind(ClassBuilder<DestroyKey>& b) { b.op("KeyDestroy", &DestroyKey::KeyDestroy); }

void DestroyKey::KeyDestroy() { services().prefs().DeleteAll(); }

EK_REGISTER(DestroyKey)

}  // namespace ek
