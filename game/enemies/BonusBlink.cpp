/*
 * Ties the inherited flash to a box's hits for as long as this component is enabled.
 */
#include "game/enemies/BonusBlink.h"

#include "engine/scene/Registry.h"
#include "game/enemies/Box.h"

namespace ek {

void BonusBlink::Bind(ClassBuilder<BonusBlink>& b) { b.field("_box", &BonusBlink::_box); }

void BonusBlink::OnEnable() {
  if (!_box) return;
  _box->HitEvent.Subscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed = _box;
}

void BonusBlink::OnDisable() {
  // Goes through the weak reference, so a box that is already gone is skipped.
  if (Box* source = _subscribed.get()) source->HitEvent.Unsubscribe(static_cast<BlinkEffect*>(this), &BlinkEffect::UseEffect);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(BonusBlink, BlinkEffect)

}  // namespace ek
