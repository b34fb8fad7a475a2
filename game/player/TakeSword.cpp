/*
 * Waits, while enabled, for the player to enter a trigger. The first entry fades this object's
 * sprite, switches the animation set and disables the component.
 */
#include "game/player/TakeSword.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/SetAnimation.h"

namespace ek {

void TakeSword::Bind(ClassBuilder<TakeSword>& b) {
  b.field("_trigger", &TakeSword::_trigger);
  b.field("_setAnimation", &TakeSword::_setAnimation);
  b.field("_numberAnimation", &TakeSword::_numberAnimation);
}

void TakeSword::OnEnable() {
  if (_trigger) _trigger->PlayerEnter.Subscribe(this, &TakeSword::GetSword);
  // Kept apart from _trigger so that OnDisable removes the handler from the trigger it was added
  // to, and only if that weak handle still yields one.
  _subscribed = _trigger;
}

void TakeSword::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &TakeSword::GetSword);
  _subscribed.Reset(nullptr);
}

void TakeSword::GetSword() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetColor(Color{1, 1, 1, TakenAlpha});
  if (_setAnimation) _setAnimation->ChangeAnimation(_numberAnimation);
  SetEnabled(false);  // unsubscribes: a second visit finds nothing to take
}

EK_REGISTER(TakeSword)

}  // namespace ek
