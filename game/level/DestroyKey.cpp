/*
 * Clears the whole preference store in one call, with no list of keys to spare, through the
 * operation KeyDestroy.
 */
#include "game/level/DestroyKey.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

void DestroyKey::Bind(ClassBuilder<DestroyKey>& b) { b.op("KeyDestroy", &DestroyKey::KeyDestroy); }

void DestroyKey::KeyDestroy() { engine().prefs().DeleteAll(); }

EK_REGISTER(DestroyKey)

}  // namespace ek
