#pragma once
// TaskCampFire: the task line of campfires lit. All behaviour is Task's; the level data gives the keys and widgets.
#include "game/quests/Task.h"

namespace ek {

class TaskCampFire : public Task {
  EK_COMPONENT(TaskCampFire)
};

}  // namespace ek
