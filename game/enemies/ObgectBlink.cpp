/*
 * Connects the inherited blink effect to a training target's HitEvent while enabled.
 */
#include "game/enemies/ObgectBlink.h"

#include "engine/scene/Registry.h"
#include "game/enemies/TraningTarget.h"

namespace ek {

void ObgectBlink::Bind(ClassBuilder<ObgectBlink>& b) { b.field("_target", &ObgectBlink::_target); }

void ObgectBlink::OnEnable() {
  if (!_target) return;
  // The handler is a BlinkEffect member, so the subscriber is passed as that base; OnDisable
  // passes the same pair to remove it.
  _target->HitEvent.Subscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed = _target;
}

void ObgectBlink::OnDisable() {
  if (TraningTarget* source = _subscribed.get()) source->HitEvent.Unsubscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(ObgectBlink, BlinkEffect)

}  // namespace ek
