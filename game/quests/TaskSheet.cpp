/*
 * Makes TaskSheet known to the registry as a kind of Task.
 */
#include "game/quests/TaskSheet.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TaskSheet, Task)

}  // namespace ek
