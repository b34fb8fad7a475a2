/*
 * Makes TaskTools known to the registry as a kind of Task.
 */
#include "game/quests/TaskTools.h"

#include "engine/scene/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TaskTools, Task)

}  // namespace ek
