#pragma once
// TaskStar: the task line of stars collected. All behaviour is Task's; the level data gives the keys and widgets.
#include "game/quests/Task.h"

namespace ek {

class TaskStar : public Task {
  EK_COMPONENT(TaskStar)
};

}  // namespace ek
