/*
 * Adds one to a saved count on each player entry the trigger reports, through a handler that is
 * held only between OnEnable and OnDisable.
 */
#include "game/quests/TaskPrefabs.h"

#include "engine/data/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "game/level/TriggerAction.h"

namespace ek {

void TaskPrefabs::Bind(ClassBuilder<TaskPrefabs>& b) {
  b.field("_trigger", &TaskPrefabs::_trigger);
  b.field("_namePrefabs", &TaskPrefabs::_namePrefabs);
  b.op("SaveNumbetSheet", &TaskPrefabs::SaveNumbetSheet);
}

void TaskPrefabs::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &TaskPrefabs::SaveNumbetSheet);
  // Held weakly, so OnDisable finds null and skips the removal when the trigger is gone first.
  _subscribed = _trigger;
}

void TaskPrefabs::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &TaskPrefabs::SaveNumbetSheet);
  _subscribed.Reset(nullptr);
}

void TaskPrefabs::SaveNumbetSheet() {
  PreferenceStore& prefs = engine().prefs();
  // There is no cap: a saved 2 becomes 3, and entering again while enabled makes it 4.
  prefs.SetInt(_namePrefabs, prefs.GetInt(_namePrefabs) + 1);
}

EK_REGISTER(TaskPrefabs)

}  // namespace ek
