#pragma once
// TaskTools: the task line of tools gathered. All behaviour is Task's; the level data gives the keys and widgets.
#include "game/quests/Task.h"

namespace ek {

class TaskTools : public Task {
  EK_COMPONENT(TaskTools)
};

}  // namespace ek
