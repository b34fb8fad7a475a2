/*
 * Registers Sword as a SaveKey subclass; it adds no code.
 */
#include "game/level/state/Sword.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(Sword, SaveKey)

}  // namespace ek
