/*
 * Shows and hides one object on the enter and exit events of a trigger area. The handlers are
 * subscribed only while this component is enabled, and _subscribed remembers which trigger holds
 * them. Disabling does not hide the button: it stays as the last event left it.
 */
#include "game/level/state/ActivObgect.h"

#include "engine/scene/Registry.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

void ActivObgect::Bind(ClassBuilder<ActivObgect>& b) {
  b.field("_triggerAction", &ActivObgect::_triggerAction);
  b.field("_loginButton", &ActivObgect::_loginButton);
  b.op("ShowButton", &ActivObgect::ShowButton);
  b.op("CloseButton", &ActivObgect::CloseButton);
}

void ActivObgect::OnEnable() {
  if (!_triggerAction) return;
  _triggerAction->PlayerEnter.Subscribe(this, &ActivObgect::ShowButton);
  _triggerAction->PlayerExit.Subscribe(this, &ActivObgect::CloseButton);
  _subscribed = _triggerAction;
}

void ActivObgect::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) {
    trigger->PlayerEnter.Unsubscribe(this, &ActivObgect::ShowButton);
    trigger->PlayerExit.Unsubscribe(this, &ActivObgect::CloseButton);
  }
  // Cleared so that a later disable without a new subscription finds nothing to remove.
  _subscribed.Reset(nullptr);
}

void ActivObgect::ShowButton() {
  if (_loginButton) _loginButton->SetActive(true);
}

void ActivObgect::CloseButton() {
  if (_loginButton) _loginButton->SetActive(false);
}

EK_REGISTER(ActivObgect)

}  // namespace ek
