/*
 * Takes a copy of the saved count in Start, then writes it as text and decides on the done mark
 * from that copy. Nothing here writes to the store.
 */
#include "game/quests/Task.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/services/PreferenceStore.h"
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

void Task::Start() {
  _currentCountElement = engine().prefs().GetInt(_nameTask);
  TaskDisplay();
  TaskCompleted();
}

void Task::TaskDisplay() {
  if (_text) _text->SetText(CountOfMax(_currentCountElement, _maxTaskElement));
}

// Progress is not capped: 6 of 5 shows as 6 / 5, done.
void Task::TaskCompleted() {
  // The mark is only ever switched on here, so it must begin hidden in the level data. With a
  // maximum of 5, a count of 5 already shows it.
  if (_currentCountElement >= _maxTaskElement && _completedSprite) _completedSprite->gameObject().SetActive(true);
}

EK_REGISTER(Task)

}  // namespace ek
