/*
 * Shows one saved count against its maximum. The preference store is the source: each refresh
 * copies the count from it, then updates the text and the done mark from that copy, so a writer
 * must save before asking for a refresh.
 */
#include "game/quests/Task.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CountText.h"

namespace ek {

void Task::Bind(ClassBuilder<Task>& b) {
  b.field("_nameTask", &Task::_nameTask);
  b.field("_text", &Task::_text);
  b.field("_maxTaskElement", &Task::_maxTaskElement);
  b.field("_completedSprite", &Task::_completedSprite);
  b.state("_currentCountElement", &Task::_currentCountElement);
}

void Task::Start() { ShowProgress(); }

void Task::ShowProgress() {
  _currentCountElement = services().prefs().GetInt(_nameTask);
  TaskDisplay();
  TaskCompleted();
}

void Task::ShowAllProgress(const Scene& scene) {
  for (Task* task : scene.FindObjectsOfType<Task>(true)) task->ShowProgress();
}

// A count saved past the goal (by an older game) still reads as the goal reached.
void Task::TaskDisplay() {
  // A saved 7 with a maximum of 5 is shown as 5; the stored 7 is untouched.
  if (_text) _text->SetText(CountOfMax(std::min(_currentCountElement, _maxTaskElement), _maxTaskElement));
}

void Task::TaskCompleted() {
  // This only turns the mark on, never off.
  if (_currentCountElement >= _maxTaskElement && _completedSprite) _completedSprite->gameObject().SetActive(true);
}

EK_REGISTER(Task)

}  // namespace ek
