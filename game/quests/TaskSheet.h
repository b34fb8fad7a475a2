#pragma once
// TaskSheet: the task line of sheets found. All behaviour is Task's; the level data gives the keys and widgets.
#include "game/quests/Task.h"

namespace ek {

class TaskSheet : public Task {
  EK_COMPONENT(TaskSheet)
};

}  // namespace ek
