#pragma once
// TaskChest: the task line of chests opened. All behaviour is Task's; the level data gives the keys and widgets.
#include "game/quests/Task.h"

namespace ek {

class TaskChest : public Task {
  EK_COMPONENT(TaskChest)
};

}  // namespace ek
