/*
 * Activates a list of objects on the enter event of a trigger area, for as long as this component
 * is enabled. There is no exit handler, and a repeated entry just sets the same state again.
 */
#include "game/level/state/OpenObgect.h"

#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void OpenObgect::Bind(ClassBuilder<OpenObgect>& b) {
  b.field("_trigger", &OpenObgect::_trigger);
  b.field("_gameObgect", &OpenObgect::_gameObgect);
  b.op("ShowAllObgect", &OpenObgect::ShowAllObgect);
}

void OpenObgect::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &OpenObgect::ShowAllObgect);
  _subscribed = _trigger;
}

void OpenObgect::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get())
    trigger->PlayerEnter.Unsubscribe(this, &OpenObgect::ShowAllObgect);
  _subscribed.Reset(nullptr);
}

void OpenObgect::ShowAllObgect() {
  // Empty slots in the list are skipped, so the objects after them are still shown.
  for (GameObject* object : _gameObgect)
    if (object) object->SetActive(true);
}

EK_REGISTER(OpenObgect)

}  // namespace ek
