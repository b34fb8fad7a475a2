/*
 * Passes a box's health changes to the inherited ChangeHealth while the bar is enabled.
 */
#include "game/ui/BoxHealthBar.h"

#include "engine/scene/Registry.h"
#include "game/enemies/Box.h"

namespace ek {

void BoxHealthBar::Bind(ClassBuilder<BoxHealthBar>& b) { b.field("_box", &BoxHealthBar::_box); }

void BoxHealthBar::OnEnable() {
  if (!_box) return;
  // The cast matches the object to Bar's method; OnDisable must pass the same pair to remove it.
  _box->ChangeHealthValue.Subscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
  _subscribed = _box;
}

void BoxHealthBar::OnDisable() {
  if (Box* source = _subscribed.get()) source->ChangeHealthValue.Unsubscribe(static_cast<Bar*>(this), &Bar::ChangeHealth);
  _subscribed.Reset(nullptr);
}

EK_REGISTER_DERIVED(BoxHealthBar, Bar)

}  // namespace ek
