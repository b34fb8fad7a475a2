/*
 * Makes TaskChest known to the registry as a kind of Task.
 */
#include "game/quests/TaskChest.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TaskChest, Task)

}  // namespace ek
