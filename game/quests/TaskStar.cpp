/*
 * Makes TaskStar known to the registry as a kind of Task.
 */
#include "game/quests/TaskStar.h"

#include "engine/data/Registry.h"

namespace ek {

EK_REGISTER_DERIVED(TaskStar, Task)

}  // namespace ek
