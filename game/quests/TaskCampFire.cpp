/*
 * Makes TaskCampFire known to the registry as a kind of Task.
 */
#include "game/quests/TaskCampFire.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TaskCampFire, Task)

}  // namespace ek
