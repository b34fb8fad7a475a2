/*
 * The lever's event activates a separate platform object, and nothing here hides it again. Keep
 * this component on an object that is active while the platform is hidden, because the
 * subscription is made in OnEnable.
 */
#include "game/level/triggers/LeverPlatform.h"

#include "engine/scene/Registry.h"
#include "game/level/triggers/Lever.h"

namespace ek {

void LeverPlatform::Bind(ClassBuilder<LeverPlatform>& b) {
  b.field("_lever", &LeverPlatform::_lever);
  b.field("_platform", &LeverPlatform::_platform);
  b.op("ShowPlatform", &LeverPlatform::ShowPlatform);
}

void LeverPlatform::OnEnable() {
  if (!_lever) return;
  _lever->ActionLever.Subscribe(this, &LeverPlatform::ShowPlatform);
  _subscribed = _lever;
}

void LeverPlatform::OnDisable() {
  if (Lever* lever = _subscribed.get()) lever->ActionLever.Unsubscribe(this, &LeverPlatform::ShowPlatform);
  _subscribed.Reset(nullptr);
}

void LeverPlatform::ShowPlatform() {
  if (_platform) _platform->SetActive(true);
}

EK_REGISTER(LeverPlatform)

}  // namespace ek
