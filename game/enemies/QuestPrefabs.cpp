/*
 * Replaces an item with a particle burst when its trigger raises PlayerEnter. The subscription
 * lasts from OnEnable to OnDisable.
 */
#include "game/enemies/QuestPrefabs.h"

#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void QuestPrefabs::Bind(ClassBuilder<QuestPrefabs>& b) {
  b.field("_trigger", &QuestPrefabs::_trigger);
  b.field("_particle", &QuestPrefabs::_particle);
  b.op("TakeBox", &QuestPrefabs::TakeBox);
}

void QuestPrefabs::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &QuestPrefabs::TakeBox);
  _subscribed = _trigger;
}

void QuestPrefabs::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &QuestPrefabs::TakeBox);
  _subscribed.Reset(nullptr);
}

void QuestPrefabs::TakeBox() {
  // The burst belongs to the level, not to the item that vanishes under it.
  if (_particle.valid()) Instantiate(_particle, transform().position(), Vec3{}, nullptr);
  // Deactivates the item instead of destroying it. The burst has no parent, so it is not switched
  // off along with the item.
  gameObject().SetActive(false);
}

EK_REGISTER(QuestPrefabs)

}  // namespace ek
