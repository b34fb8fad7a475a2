/*
 * Counts its object into a saved task total on the first trigger entry and restores the taken look
 * at Start. Both paths rest on one saved key, whose mere presence means taken.
 */
#include "game/quests/TaskPrefabs.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/level/chests/Chest.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/quests/Task.h"

namespace ek {

void TaskPrefabs::Bind(ClassBuilder<TaskPrefabs>& b) {
  b.field("_trigger", &TaskPrefabs::_trigger);
  b.field("_namePrefabs", &TaskPrefabs::_namePrefabs);
  b.op("SaveNumbetSheet", &TaskPrefabs::SaveNumbetSheet);
}

void TaskPrefabs::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &TaskPrefabs::SaveNumbetSheet);
  _subscribed = _trigger;
}

void TaskPrefabs::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &TaskPrefabs::SaveNumbetSheet);
  _subscribed.Reset(nullptr);
}

void TaskPrefabs::Start() {
  if (services().prefs().HasKey(TakenKey())) ShowTaken();
}

// Key "Tools" on an object named "Saw" gives "Tools Saw". Renaming the object makes it count
// afresh, and two objects sharing both names count as one.
std::string TaskPrefabs::TakenKey() const { return _namePrefabs + " " + gameObject().name(); }

void TaskPrefabs::ShowTaken() {
  if (auto* chest = GetComponent<Chest>()) chest->StayOpen();
  else gameObject().SetActive(false);
}

// The mark and the count go together: after a crash the item is neither counted twice nor lost.
void TaskPrefabs::SaveNumbetSheet() {
  PreferenceStore& prefs = services().prefs();
  const std::string taken = TakenKey();
  if (prefs.HasKey(taken)) return;
  prefs.SetInts({{taken, 1}, {_namePrefabs, prefs.GetInt(_namePrefabs) + 1}});
  // Must follow the write, since each task line reads its count back from the store.
  Task::ShowAllProgress(scene());
}

EK_REGISTER(TaskPrefabs)

}  // namespace ek
