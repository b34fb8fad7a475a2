/*
 * Writes one preference key on the enter event of a trigger area. The handler is attached in
 * OnEnable and taken off in OnDisable, through the weak handle to the trigger it was attached to.
 */
#include "game/level/state/SaveKeyValue.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void SaveKeyValue::Bind(ClassBuilder<SaveKeyValue>& b) {
  b.field("_trigger", &SaveKeyValue::_trigger);
  b.field("_keyValue", &SaveKeyValue::_keyValue);
  b.op("SaveKey", &SaveKeyValue::SaveKey);
}

void SaveKeyValue::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &SaveKeyValue::SaveKey);
  _subscribed = _trigger;
}

void SaveKeyValue::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &SaveKeyValue::SaveKey);
  _subscribed.Reset(nullptr);
}

void SaveKeyValue::SaveKey() {
  // The 1 is only a marker: SaveKey tests whether the key exists, not what it holds. Repeated
  // entries leave the same value.
  services().prefs().SetInt(_keyValue, 1);
}

EK_REGISTER(SaveKeyValue)

}  // namespace ek
